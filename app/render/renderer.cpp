#include "app/render/renderer.h"

#include "app/render/gl.h"
#include "engine/core/runtime.h"

namespace Render
{

bool Renderer::Init()
{
    return m_Ui.Init();
}

void Renderer::Render(Engine::Runtime& runtime, int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0.93f, 0.91f, 0.87f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_Ui.Draw(runtime, width, height);
}

} // namespace Render
