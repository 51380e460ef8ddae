// Keeps the canvas's drawing buffer at the size it has on screen times the device pixel ratio, so the game
// draws at the screen's own resolution in portrait and landscape, and tells the engine the new size and
// the safe area's insets (what a notch, rounded corners or a home indicator may cover).
#pragma once

namespace Engine
{
class Input;
}

namespace Web
{

class CanvasSize
{
public:
    // Called once a frame (cheap when nothing changed); true when the size changed.
    bool Update(Engine::Input& input);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Drawing-buffer pixels per CSS pixel.
    double Scale() const { return m_Scale; }

private:
    int m_Width = 0, m_Height = 0;
    double m_Scale = 1.0;
};

} // namespace Web
