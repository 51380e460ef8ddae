// One frame of the game on screen: the open scenes through the main camera, then the interface. A frame
// with 3D objects draws them into a multisampled target resolved into the window (unless the window is
// multisampled itself); the interface goes straight into the window.
#pragma once

#include "app/render/multisample_target.h"
#include "app/render/scene_renderer.h"
#include "app/render/ui_renderer.h"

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
    void Render(Engine::Runtime& runtime, int width, int height);

    UiRenderer& Ui() { return m_Ui; }
    SceneRenderer& Scene() { return m_Scene; }
    // Off: the 3D scene is drawn straight into the window, without smoothing its edges (on by default).
    void SetMultisampling(bool on) { m_Multisampling = on; }
    // Draw calls of the last frame.
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    SceneRenderer m_Scene;
    UiRenderer m_Ui;
    MultisampleTarget m_Target;
    bool m_WindowMultisampled = false;
    bool m_Multisampling = true;
    int m_LastDrawCalls = 0;
};

} // namespace Render
