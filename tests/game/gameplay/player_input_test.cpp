// The match controller's input: swipe directions and the threshold, what a press selects, input during a
// slide, the movement keys, input after a win, and the Q+P+M wipe.
#include "board_fixture.h"

#include <gtest/gtest.h>

using namespace BoardTest;

namespace
{
// A ball in the middle of a plus: it can slide one cell in every direction.
const std::string s_Plus = LevelText({" . ", ".1.", " . "});

struct PlayerInputTest : BoardFixture
{
    // Whole pixels, so that drags have exactly the lengths a case gives.
    glm::vec2 CellPixel(int x, int y) const
    {
        const glm::vec2 p = ScreenOf(x, y);
        return {std::round(p.x), std::round(p.y)};
    }
    std::vector<std::string> MoveDirections() const
    {
        std::vector<std::string> dirs;
        for (const auto& e : Of("move"))
            dirs.push_back(e.R.at("dir").get<std::string>());
        return dirs;
    }
};
} // namespace

TEST_F(PlayerInputTest, ASwipeMovesInItsDominantDirectionOnceItReachesTheThreshold)
{
    struct Case
    {
        float Threshold;
        glm::vec2 Drag;
        const char* Dir; // null: a tap, nothing moves
    };
    const Case cases[] = {
        {20, {30, 40}, "Forward"}, {20, {30, -40}, "Back"}, {20, {40, 30}, "Right"},
        {20, {-30, 30}, "Left"},   {20, {30, 30}, "Right"}, {20, {-40, -41}, "Back"},
        {20, {0, 20}, "Forward"},  {20, {0, 19}, nullptr},  {20, {12, -16}, "Back"},
        {20, {-20, 0}, "Left"},    {20, {19, 0}, nullptr},  {20, {0, 0}, nullptr},
        {0, {0, 0}, "Left"},       {-5, {0, 0}, "Left"},    {200, {150, 0}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("threshold " + std::to_string(c.Threshold) + ", drag (" + std::to_string(c.Drag.x) +
                     ", " + std::to_string(c.Drag.y) + ")");
        SwipeThreshold = c.Threshold;
        Events.clear();
        Play({s_Plus});
        Swipe(CellPixel(1, 1), c.Drag);
        RunFor(0.3);
        if (c.Dir)
        {
            EXPECT_EQ(MoveDirections(), std::vector<std::string>{c.Dir});
        }
        else
        {
            EXPECT_TRUE(Of("move").empty());
            EXPECT_TRUE(Of("refused").empty());
        }
        EXPECT_FALSE(Match().InputReady());
    }
}

TEST_F(PlayerInputTest, ThePressSelectsTheBallLastSeenUnderThePointer)
{
    Play({LevelText({"1.2", "..."})});
    ASSERT_EQ(Match().CurrentPlayer(), &Ball(0));

    // Hovering over ball 1 focuses it; a press on a cell without a ball then selects it.
    Rt.Input().SetPointerPosition(CellPixel(2, 1));
    Step(3);
    EXPECT_EQ(Match().FocusedPlayer.Get(), &Ball(1));
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0)) << "hovering selects nothing";
    Press(CellPixel(1, 0));
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(1)) << "the press selects before any swipe";
    EXPECT_TRUE(Match().InputReady());
    Release(CellPixel(1, 0));
    EXPECT_EQ(Match().FocusedPlayer.Get(), &Ball(1)) << "the focus is never cleared";
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(1));

    // A press on ball 0 selects it, and the swipe that follows moves it.
    Swipe(CellPixel(0, 1), {0, -100});
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0));
    EXPECT_EQ(MoveDirections(), std::vector<std::string>{"Back"});
    std::vector<int> selected;
    for (const auto& e : Of("select"))
        selected.push_back(e.Int("ball"));
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 0}));
}

TEST_F(PlayerInputTest, APointerHeldStillFocusesTheBallThatStopsUnderIt)
{
    // Ball 0 at (0, 2) slides right to (2, 2) under a pointer that does not move.
    Play({LevelText({"1..", "2..", "A.."})});
    Rt.Input().SetPointerPosition(CellPixel(0, 1));
    Step(3);
    ASSERT_EQ(Match().FocusedPlayer.Get(), &Ball(1));
    Rt.Input().SetPointerPosition(CellPixel(2, 2));
    Step(3);
    ASSERT_EQ(Match().FocusedPlayer.Get(), &Ball(1)) << "an empty cell keeps the focus";

    Rt.Input().SetKey(Engine::Key::D, true);
    Step(1);
    Rt.Input().SetKey(Engine::Key::D, false);
    ASSERT_TRUE(Match().IsPlayerMoving);
    RunFor(0.6);
    ASSERT_FALSE(Match().IsPlayerMoving);
    EXPECT_EQ(Match().FocusedPlayer.Get(), &Ball(0));
}

TEST_F(PlayerInputTest, PressesAndReleasesDuringASlideAreIgnored)
{
    // Ball 0 at (0, 2) above ball 1; the target at (0, 0) keeps the level going.
    Play({LevelText({"2....", "1....", "A"})});
    const glm::vec2 start = CellPixel(0, 2);
    ASSERT_EQ(Match().CurrentPlayer(), &Ball(0));

    // A press, a refused key and the key that starts the slide, all in one frame; the release falls
    // during the slide.
    Rt.Input().SetKey(Engine::Key::S, true);
    Rt.Input().SetKey(Engine::Key::D, true);
    Press(start);
    Rt.Input().SetKey(Engine::Key::S, false);
    Rt.Input().SetKey(Engine::Key::D, false);
    ASSERT_TRUE(Match().IsPlayerMoving);
    EXPECT_EQ(Of("refused").size(), 1u);
    EXPECT_TRUE(Match().InputReady());
    Release(start + glm::vec2(0, -200));
    EXPECT_TRUE(Match().InputReady()) << "the release fell during the slide";
    // A whole press and release during the slide change nothing.
    Press(CellPixel(0, 1));
    Release(CellPixel(0, 1) + glm::vec2(0, -200));
    RunFor(0.6);
    ASSERT_FALSE(Match().IsPlayerMoving);
    EXPECT_TRUE(Match().InputReady()) << "still waiting for a release after the slide";
    EXPECT_EQ(Of("move").size(), 1u);
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0)) << "the press on ball 1 came during the slide";
    EXPECT_EQ(Match().FocusedPlayer.Get(), &Ball(1)) << "the pointer ray kept looking";

    // The next press and release after the slide are a swipe again.
    Swipe(CellPixel(4, 2), {-200, 0});
    EXPECT_FALSE(Match().InputReady());
    EXPECT_EQ(Of("move").size(), 2u);
}

TEST_F(PlayerInputTest, TheMovementKeysSlideTheSelectedBallAndTheFirstOfAFrameWins)
{
    struct Case
    {
        std::vector<Engine::Key> Keys;
        const char* Dir;
    };
    const Case cases[] = {
        {{Engine::Key::W}, "Forward"},
        {{Engine::Key::S}, "Back"},
        {{Engine::Key::A}, "Left"},
        {{Engine::Key::D}, "Right"},
        {{Engine::Key::D, Engine::Key::S}, "Back"},
        {{Engine::Key::D, Engine::Key::A}, "Left"},
        {{Engine::Key::A, Engine::Key::S}, "Back"},
        {{Engine::Key::A, Engine::Key::W}, "Forward"},
        {{Engine::Key::W, Engine::Key::D}, "Forward"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Dir);
        Events.clear();
        Play({s_Plus});
        for (Engine::Key k : c.Keys)
            Rt.Input().SetKey(k, true);
        Step();
        for (Engine::Key k : c.Keys)
            Rt.Input().SetKey(k, false);
        RunFor(0.3);
        EXPECT_EQ(MoveDirections(), std::vector<std::string>{c.Dir});
        EXPECT_TRUE(Of("refused").empty()) << "the later keys of the frame do not even try";
    }
}

TEST_F(PlayerInputTest, AfterAWinPressesSelectButNothingMovesUntilTheRestart)
{
    Play({LevelText({"1A", "2."}), LevelText({"1.A"})});
    Slide(0, EDirection::Right, 0.15);
    ASSERT_TRUE(Match().IsGameEnded);
    const std::size_t moves = Of("move").size();

    Swipe(CellPixel(0, 0), {0, 200});
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(1)) << "the press still selects";
    Key(Engine::Key::D);
    Key(Engine::Key::W);
    EXPECT_EQ(Of("move").size(), moves);
    EXPECT_FALSE(Match().GameRestartReady());
    EXPECT_EQ(MapController::GetLastLevelName(), "test1");

    RunFor(0.5);
    ASSERT_TRUE(Match().GameRestartReady());
    Press(CellPixel(1, 1));
    Rt.Input().SetPointerButton(false);
    Step();
    EXPECT_EQ(MapController::GetLastLevelName(), "test2") << "the touch loaded the next level";
}

TEST_F(PlayerInputTest, HoldingQPAndMWipesTheStoreAndRestartsEveryFrame)
{
    Prefs->SetInt("LastLevelPlayed", 1);
    Prefs->SetInt("AUDIO_STATUS", 1);
    Play({LevelText({"1...."}), LevelText({"A", "1...."})});
    ASSERT_EQ(MapController::GetLastLevelName(), "test2");
    Key(Engine::Key::D);
    ASSERT_TRUE(Match().IsPlayerMoving);

    int restarts = 0;
    const auto id = PlayerController::GameEnded.Add(
        [&](bool isWon, bool showUI)
        {
            EXPECT_FALSE(isWon);
            EXPECT_FALSE(showUI);
            ++restarts;
        });
    for (Engine::Key k : {Engine::Key::Q, Engine::Key::P, Engine::Key::M})
        Rt.Input().SetKey(k, true);
    Step();
    EXPECT_EQ(restarts, 1) << "also during a slide";
    EXPECT_FALSE(Prefs->HasKey("LastLevelPlayed"));
    EXPECT_FALSE(Prefs->HasKey("AUDIO_STATUS"));
    for (int frame = 0; frame < 3; ++frame)
    {
        Prefs->SetInt("VibeEnabled", 0);
        Step();
        EXPECT_FALSE(Prefs->HasKey("VibeEnabled")) << "frame " << frame;
    }
    EXPECT_EQ(restarts, 4);
    for (Engine::Key k : {Engine::Key::Q, Engine::Key::P, Engine::Key::M})
        Rt.Input().SetKey(k, false);
    Step(3);
    PlayerController::GameEnded.Remove(id);
    EXPECT_EQ(restarts, 4);
    EXPECT_EQ(MapController::GetLastLevelName(), "test1") << "progress starts over";
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0));

    // Two of the three keys do nothing.
    Rt.Input().SetKey(Engine::Key::Q, true);
    Rt.Input().SetKey(Engine::Key::M, true);
    Prefs->SetInt("VibeEnabled", 0);
    Step(2);
    EXPECT_TRUE(Prefs->HasKey("VibeEnabled"));
}
