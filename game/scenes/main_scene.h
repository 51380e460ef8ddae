// The "Main" scene: the board, the balls, the camera, the light, the sounds and (with the interface) the
// in-game interface.
#pragma once

#include "engine/core/scene.h"
#include "game/settings/level_list_settings.h"

#include <memory>

namespace Ostrin::Glidepot::Scenes
{

void BuildMainScene(Engine::Scene& scene, std::shared_ptr<LevelListSettings> levels);

} // namespace Ostrin::Glidepot::Scenes
