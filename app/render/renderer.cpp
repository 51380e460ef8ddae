#include "app/render/renderer.h"

#include "app/render/draw_stats.h"
#include "app/render/gl.h"
#include "engine/core/runtime.h"

#include <utility>

namespace Render
{

bool Renderer::Init()
{
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    m_WindowMultisampled = samples > 1;
    return m_Scene.Init() && m_Ui.Init();
}

void Renderer::SetMultisampling(bool on)
{
    if (on != m_Multisampling)
        m_HaveShown = false; // the same frame looks different now
    m_Multisampling = on;
}

bool Renderer::Render(Engine::Runtime& runtime, int width, int height, bool force)
{
    CollectFrame(runtime, width, height, m_Next);
    if (!force && m_HaveShown && m_Next == m_Shown)
    {
        ++m_Skipped;
        return false;
    }
    Draw(m_Next);
    std::swap(m_Shown, m_Next);
    m_HaveShown = true;
    ++m_Drawn;
    return true;
}

void Renderer::Draw(const FrameView& frame)
{
    FrameDrawStats() = {};
    const SceneView& view = frame.Scene;
    // Only edges of 3D objects need the samples: a frame of the background and the interface alone
    // (the loading screen) is drawn straight into the window.
    const bool offscreen = m_Multisampling && !m_WindowMultisampled && view.HasCamera &&
                           !view.Draws.empty() && m_Target.Bind(frame.Width, frame.Height);
    m_Scene.Render(view, frame.Width, frame.Height, offscreen ? m_Target.Framebuffer() : 0);
    if (offscreen)
        m_Target.Resolve();
    m_Ui.Draw(frame.Ui, frame.Width, frame.Height);
    m_LastDrawCalls = FrameDrawStats().Calls;
}

} // namespace Render
