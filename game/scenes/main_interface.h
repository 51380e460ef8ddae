// The in-game interface of "Main": the level number under its caption, the settings button and panel
// (sound, vibration, privacy policy, restart), the win panel, the tutorial hand's spawner and the
// Escape key. Laid out for a portrait phone and scaling to any screen, landscape included.
#pragma once

#include "engine/core/scene.h"

namespace Ostrin::Glidepot::Scenes
{

// Adds the interface's canvas to the scene; the main scene's builder calls it after the gameplay objects.
void AddMainInterface(Engine::Scene& scene);

} // namespace Ostrin::Glidepot::Scenes
