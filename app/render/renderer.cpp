#include "app/render/renderer.h"

#include "app/render/draw_stats.h"
#include "app/render/gl.h"
#include "app/render/scene_collector.h"
#include "engine/core/runtime.h"

namespace Render
{

bool Renderer::Init()
{
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    m_WindowMultisampled = samples > 1;
    return m_Scene.Init() && m_Ui.Init();
}

void Renderer::Render(Engine::Runtime& runtime, int width, int height)
{
    FrameDrawStats() = {};
    const SceneView view = CollectScene(runtime, width, height);
    // Only edges of 3D objects need the samples: a frame of the background and the interface alone
    // (the loading screen) is drawn straight into the window.
    const bool offscreen = m_Multisampling && !m_WindowMultisampled && view.HasCamera &&
                           !view.Draws.empty() && m_Target.Bind(width, height);
    m_Scene.Render(view, width, height, offscreen ? m_Target.Framebuffer() : 0);
    if (offscreen)
        m_Target.Resolve();
    m_Ui.Draw(runtime, width, height);
    m_LastDrawCalls = FrameDrawStats().Calls;
}

} // namespace Render
