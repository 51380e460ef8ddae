// One frame of the game on screen: the open scenes through the main camera, then the interface. A frame
// with 3D objects draws them into a multisampled target resolved into the window (unless the window is
// multisampled itself); the interface goes straight into the window.
//
// A frame is drawn only when something visible changed: Render gathers what the frame shows (FrameView)
// and compares it with the frame drawn last; when they are the same it draws nothing and the window keeps
// showing the last picture (the frontend then skips its swap). What a frame shows is gathered from the
// same values the drawing reads, so a change that reaches the screen cannot be missed: a transform, a
// renderer or its material, a particle, the interface, the camera, the light, the target's size.
#pragma once

#include "app/render/frame_view.h"
#include "app/render/multisample_target.h"
#include "app/render/scene_renderer.h"
#include "app/render/ui_renderer.h"

#include <cstdint>

namespace Engine
{
class Runtime;
}

namespace Render
{

class Renderer
{
public:
    // Needs a current GLES 3.0 context; false (with the reason logged) when a shader fails.
    bool Init();
    // Draws the frame unless it shows what the last one drawn showed, or always when forced (a picture
    // to be read back, a window whose content was lost). Answers whether it drew.
    bool Render(Engine::Runtime& runtime, int width, int height, bool force = false);

    UiRenderer& Ui() { return m_Ui; }
    SceneRenderer& Scene() { return m_Scene; }
    // Off: the 3D scene is drawn straight into the window, without smoothing its edges (on by default).
    void SetMultisampling(bool on);
    // Draw calls of the last frame drawn.
    int LastDrawCalls() const { return m_LastDrawCalls; }
    // Frames drawn and frames found unchanged (not drawn) since Init.
    std::uint64_t DrawnFrames() const { return m_Drawn; }
    std::uint64_t SkippedFrames() const { return m_Skipped; }

private:
    void Draw(const FrameView& frame);

    SceneRenderer m_Scene;
    UiRenderer m_Ui;
    MultisampleTarget m_Target;
    bool m_WindowMultisampled = false;
    bool m_Multisampling = true;
    int m_LastDrawCalls = 0;
    // The frame on screen and the one being gathered; swapped when a frame is drawn, so both keep their
    // storage from frame to frame.
    FrameView m_Shown, m_Next;
    bool m_HaveShown = false;
    std::uint64_t m_Drawn = 0, m_Skipped = 0;
};

} // namespace Render
