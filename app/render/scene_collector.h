// Reads the open scenes' rendering components (the main Camera, the light, every active MeshRenderer,
// the live particles of every ParticleSystem) into a SceneView for one frame.
#pragma once

#include "app/render/scene_view.h"

namespace Engine
{
class Runtime;
}

namespace Render
{

SceneView CollectScene(Engine::Runtime& runtime, int width, int height);
// The same into view, reusing the storage of its lists.
void CollectScene(Engine::Runtime& runtime, int width, int height, SceneView& view);

} // namespace Render
