#include "app/render/renderer.h"

#include "app/render/gl.h"
#include "app/render/scene_collector.h"
#include "engine/core/runtime.h"

namespace Render
{

bool Renderer::Init()
{
    return m_Scene.Init() && m_Ui.Init();
}

void Renderer::Render(Engine::Runtime& runtime, int width, int height)
{
    m_Scene.Render(CollectScene(runtime, width, height), width, height);
    m_Ui.Draw(runtime, width, height);
}

} // namespace Render
