// The build list's scenes sit at the indexes the frontends load by, and the list of play alone leaves
// only the editor out.
#include "game/scenes/game_scenes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace Scenes = Ostrin::Glidepot::Scenes;

std::vector<std::string> Names(const std::vector<Engine::SceneEntry>& scenes)
{
    std::vector<std::string> names;
    for (const Engine::SceneEntry& s : scenes)
    {
        EXPECT_TRUE(s.Build) << s.Name << " has no way to be built";
        names.push_back(s.Name);
    }
    return names;
}

TEST(GameScenes, PlayListIsTheBuildListWithoutTheEditor)
{
    const std::vector<std::string> all = Names(Scenes::BuildList(Scenes::GameSetup{}));
    const std::vector<std::string> play = Names(Scenes::PlayList(Scenes::GameSetup{}));
    ASSERT_EQ(all.size(), play.size() + 1);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.end() - 1), play);
    ASSERT_LT(Scenes::EditorSceneIndex, static_cast<int>(all.size()));
    EXPECT_EQ(all[Scenes::EditorSceneIndex], "Editor");
    ASSERT_LT(Scenes::MainSceneIndex, static_cast<int>(play.size()));
    EXPECT_EQ(play[Scenes::LoaderSceneIndex], "Loader");
    EXPECT_EQ(play[Scenes::LateLoaderSceneIndex], "LateLoader");
    EXPECT_EQ(play[Scenes::MainSceneIndex], "Main");
}

} // namespace
