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
    // Draw calls of the last frame.
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    SceneRenderer m_Scene;
    UiRenderer m_Ui;
    MultisampleTarget m_Target;
    bool m_WindowMultisampled = false;
    int m_LastDrawCalls = 0;
};

} // namespace Render
