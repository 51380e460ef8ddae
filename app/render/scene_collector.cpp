#include "app/render/scene_collector.h"

#include "engine/core/runtime.h"

namespace Render
{

SceneView CollectScene(Engine::Runtime&, int, int)
{
    return {};
}

} // namespace Render
