// Replaying a level from the level list: only reached levels can be chosen, a replay shows its level's
// own number, winning it goes on through the levels behind the progress and then back to the progress,
// and the stored progress never moves back.
#include "tests/game/gameplay/board_fixture.h"

#include <gtest/gtest.h>

using namespace BoardTest;

namespace
{
struct LevelReplayTest : BoardFixture
{
    // Four levels, each won by one slide to the right.
    void PlayFour()
    {
        std::vector<std::string> levels;
        for (int i = 0; i < 4; ++i)
            levels.push_back(LevelText({"1" + std::string(static_cast<std::size_t>(i), '.') + "A"}));
        Play(levels);
    }
    void WinAndGoOn()
    {
        Slide(0, EDirection::Right);
        ASSERT_TRUE(Match().IsGameEnded);
        Match().RestartGame();
        Step(2);
    }
    int Stored() const { return Prefs->GetInt("LastLevelPlayed", -1); }
};
} // namespace

TEST_F(LevelReplayTest, OnlyReachedLevelsCanBeChosen)
{
    Prefs->SetInt("LastLevelPlayed", 2);
    PlayFour();
    for (int index : {0, 1, 2})
        EXPECT_TRUE(MapController::IsLevelReached(index)) << index;
    for (int index : {3, 4, -1})
    {
        EXPECT_FALSE(MapController::IsLevelReached(index)) << index;
        EXPECT_FALSE(MapController::ChooseLevel(index)) << index;
    }
    EXPECT_TRUE(Of("level-choose").empty());
    // Past the end of the list every level counts as reached.
    Prefs->SetInt("LevelsIncrement", 3);
    Load();
    EXPECT_TRUE(MapController::IsLevelReached(3));
}

TEST_F(LevelReplayTest, AReplayGoesOnBehindTheProgressAndNeverMovesItBack)
{
    Prefs->SetInt("LastLevelPlayed", 3);
    PlayFour();
    ASSERT_TRUE(MapController::ChooseLevel(1));
    Match().RestartGame();
    Step(2);
    EXPECT_TRUE(MapController::IsReplay());
    EXPECT_EQ(MapController::GetPlayedLevelId(), 1);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 2) << "the replayed level's own number";
    EXPECT_EQ(MapController::GetLastLevelName(), "test2");
    EXPECT_EQ(MapController::GetLastLevelId(), 3) << "the stored index is the progress";

    WinAndGoOn(); // level 2 won: on to level 3, still a replay
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(MapController::GetLastLevelName(), "test3");
    EXPECT_TRUE(MapController::IsReplay());
    WinAndGoOn(); // level 3 won: the next is the progress's own level
    EXPECT_EQ(Stored(), 3);
    EXPECT_FALSE(MapController::IsReplay());
    EXPECT_EQ(MapController::GetLastLevelName(), "test4");
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 4);
    WinAndGoOn(); // the progress goes on as ever
    EXPECT_EQ(Stored(), 3) << "the last of four loops on itself";
    EXPECT_EQ(Prefs->GetInt("LevelsIncrement", -1), 1);
}

TEST_F(LevelReplayTest, ChoosingTheStoredLevelOrAShorterListEndsTheReplay)
{
    Prefs->SetInt("LastLevelPlayed", 2);
    PlayFour();
    ASSERT_TRUE(MapController::ChooseLevel(0));
    ASSERT_TRUE(MapController::ChooseLevel(2));
    Load();
    EXPECT_FALSE(MapController::IsReplay());
    EXPECT_EQ(MapController::GetLastLevelName(), "test3");

    // A replay chosen for a level that a smaller list no longer reaches is dropped.
    ASSERT_TRUE(MapController::ChooseLevel(1));
    Prefs->SetInt("LastLevelPlayed", 0);
    Load();
    EXPECT_FALSE(MapController::IsReplay());
    EXPECT_EQ(MapController::GetLastLevelName(), "test1");
}

TEST_F(LevelReplayTest, AReplayAfterThePassOverTheEndIsPlayedUnmirrored)
{
    // Ten levels, past the end once: the stored level shows with its rows reversed.
    std::vector<std::string> levels(10, LevelText({"1..", "..A"}));
    Prefs->SetInt("LastLevelPlayed", 6);
    Prefs->SetInt("LevelsIncrement", 4);
    Play(levels);
    EXPECT_EQ(Ball(0).Loc, Location(0, 0)) << "mirrored: the top row at the bottom";
    ASSERT_TRUE(MapController::ChooseLevel(8));
    Load();
    EXPECT_EQ(Ball(0).Loc, Location(0, 1));
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 9);
}
