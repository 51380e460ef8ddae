/*
 * Pairs each scene's name with a function that builds it, in the order the header's index
 * constants count on. The builders capture their share of the setup by value, since they run after
 * the caller's setup may be gone.
 */
#include "game/scenes/game_scenes.h"

#include "game/creator/editor_session.h"
#include "game/scenes/editor_entry.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/solo_play.h"

namespace Ostrin::Glidepot::Scenes
{

std::vector<Engine::SceneEntry> PlayList(const GameSetup& setup)
{
    // One list, shared by the "Main" builder's copies.
    auto levels =
        setup.Levels ? std::make_shared<LevelListSettings>(*setup.Levels) : LevelListSettings::MakeShipped();
    return {
        {"Loader", [](Engine::Scene& scene) { BuildLoaderScene(scene); }},
        {"LateLoader",
         [services = setup.Services](Engine::Scene& scene) { BuildLateLoaderScene(scene, services); }},
        {"Main",
         [levels, host = setup.Editor.Host](Engine::Scene& scene)
         {
             // Read at each build, so the same entry serves the normal game and a try of the
             // editor's grid.
             const auto& session = Creator::EditorSession::Of(scene.GetRuntime());
             if (!session.Playing)
             {
                 BuildMainScene(scene, levels);
                 if (host)
                     AddEditorEntry(scene, host);
                 return;
             }
             auto grid = std::make_shared<LevelListSettings>();
             grid->Name = "EditorGrid";
             grid->Levels.push_back({"Editor", session.PlayLevel});
             BuildMainScene(scene, grid);
             AddPlayReturn(scene, host != nullptr);
         }},
    };
}

std::vector<Engine::SceneEntry> BuildList(const GameSetup& setup)
{
    std::vector<Engine::SceneEntry> scenes = PlayList(setup);
    // Appended after the three play scenes, so it lands at EditorSceneIndex, 3.
    scenes.push_back(
        {"Editor", [editor = setup.Editor](Engine::Scene& scene) { BuildEditorScene(scene, editor); }});
    return scenes;
}

} // namespace Ostrin::Glidepot::Scenes
