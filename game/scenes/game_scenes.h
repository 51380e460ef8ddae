// The game's build list: which scenes exist, in which order, and how each is built.
#pragma once

#include "engine/core/scene_manager.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/loader_scenes.h"
#include "game/settings/level_list_settings.h"

#include <optional>
#include <vector>

namespace Ostrin::Glidepot::Scenes
{

// How a frontend wants the game set up.
struct GameSetup
{
    // The levels to play; the shipped pack when empty.
    std::optional<LevelListSettings> Levels;
    // The analytics and advertising providers and the ad identifiers.
    ServiceSetup Services;
    // The level editor's folder and manners; with a host, "Main" has ways into the editor too.
    EditorSetup Editor;
};

inline constexpr int LoaderSceneIndex = 0;
inline constexpr int LateLoaderSceneIndex = 1;
inline constexpr int MainSceneIndex = 2;
inline constexpr int EditorSceneIndex = 3;

// Every scene, the level editor last.
std::vector<Engine::SceneEntry> BuildList(const GameSetup& setup);
// The scenes before the editor's: for a frontend with no way into the editor, which then links none of it.
std::vector<Engine::SceneEntry> PlayList(const GameSetup& setup);

} // namespace Ostrin::Glidepot::Scenes
