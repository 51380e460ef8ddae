// glidepot: the game in a window. See options.h for the command line.
#include "app/desktop/desktop_app.h"
#include "app/desktop/options.h"
#include "app/desktop/test_scene.h"
#include "app/frontend/frontend.h"
#include "app/harness/editor_commands.h"
#include "engine/core/runtime.h"
#include "game/scenes/game_scenes.h"

#include <csignal>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    // A save beyond the file size limit (ulimit -f) fails and is told like a full disk, instead of the
    // signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    Desktop::Options options;
    try
    {
        options = Desktop::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::invalid_argument& e)
    {
        std::cerr << "glidepot: " << e.what() << "\n" << Desktop::Usage();
        return 2;
    }
    if (options.Help)
    {
        std::cout << Desktop::Usage();
        return 0;
    }
    Desktop::DesktopApp app(options);
    return app.Run(
        [&options](Engine::Runtime& runtime)
        {
            namespace Scenes = Ostrin::Glidepot::Scenes;
            // The benchmark draws the test scene's board at 20 x 20 cells.
            if (options.TestScene || options.Bench)
            {
                Desktop::SetUpTestScene(runtime, options.Bench ? 20 : 7);
                return 0;
            }
            Scenes::GameSetup setup;
            if (options.Editor)
            {
                const Harness::LevelFolderChoice folder = Harness::ChooseLevelFolder(
                    options.LevelsDir, Harness::LevelFolderDefault::SourceTreeFirst);
                std::cout << "Level editor: levels in " << folder.Folder.string() << " (" << folder.Reason
                          << ")\n";
                setup.Editor.LevelFolder = folder.Folder;
                Frontend::UseEditorAnalyzer(runtime);
            }
            runtime.Scenes().SetBuildList(Scenes::BuildList(setup));
            const int count = static_cast<int>(runtime.Scenes().BuildList().size());
            return options.Editor && Scenes::EditorSceneIndex < count ? Scenes::EditorSceneIndex
                                                                      : Scenes::LoaderSceneIndex;
        });
}
