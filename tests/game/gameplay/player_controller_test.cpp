// The match controller: set-up from the map builder's hand-off, the win test, the end of a won level,
// the announcement half a second later and the restart, and its look-ups.
#include "board_fixture.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

using namespace BoardTest;

namespace
{
// Every case hears PlayerController::GameEnded through one listener, so a test can compare the
// exact (isWon, showUI) pairs and how many there were.
struct PlayerControllerTest : BoardFixture
{
    // Declared ahead of Listener because members are initialised in order: the callback that
    // Listener registers writes into this vector.
    std::vector<std::pair<bool, bool>> Announced;
    // GameEnded belongs to the class, not to one controller, so this listener keeps hearing it
    // when a scene reload replaces the controller. It captures this, which is why the destructor
    // has to remove it.
    Engine::ListenerId Listener = PlayerController::GameEnded.Add([this](bool isWon, bool showUI)
                                                                  { Announced.emplace_back(isWon, showUI); });
    ~PlayerControllerTest() override { PlayerController::GameEnded.Remove(Listener); }

    // Places a ball on a cell without a slide and runs the win test as a ball's TargetFound does.
    static void Place(int ball, int x, int y) { Ball(ball).SetLoc(Location(x, y)); }
    // Ball 0 raises the event whichever ball a case has placed, since the win test looks at the
    // whole board. The level therefore needs at least one ball.
    static void RunWinTest() { Ball(0).TargetFound.Invoke(); }
};
} // namespace

// Each case builds a fresh level, puts balls straight on to cells and raises the event once. Rows
// are given top first, so in {"1A", "2B"} target A is at (1, 1) and B at (1, 0); balls are
// numbered in reading order.
TEST_F(PlayerControllerTest, TheWinTestReadsWhichBallStandsOnEachTarget)
{
    struct Case
    {
        const char* What;
        std::vector<std::string> Rows;
        std::vector<std::pair<int, Location>> Moves; // ball, cell
        bool Won;
    };
    const Case cases[] = {
        {"every target holds its colour", {"1A", "2B"}, {{0, {1, 1}}, {1, {1, 0}}}, true},
        {"one target is empty", {"1A", "2B"}, {{0, {1, 1}}}, false},
        {"a ball of the wrong colour blocks it", {"1A.", "2B."}, {{0, {1, 0}}, {1, {1, 1}}}, false},
        {"a wrong ball blocks even when the rest is right",
         {"1A.", "2A."},
         {{0, {1, 1}}, {1, {1, 0}}},
         false},
        {"two balls of one colour on either target", {"1A", "1A"}, {{0, {1, 0}}, {1, {1, 1}}}, true},
        {"balls without a target may stand anywhere", {"1A3", "..4"}, {{0, {1, 1}}}, true},
        {"no targets at all", {"1."}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        // The win count below is per case, so events of the previous case must go before the new
        // level starts.
        Events.clear();
        Play({LevelText(c.Rows)});
        for (const auto& [ball, cell] : c.Moves)
            Place(ball, cell.X, cell.Y);
        // Checked before the win test runs, so a win in the cases below can only come from where
        // the balls stand, not from a registration on the target.
        for (const auto& t : Match().Targets)
            EXPECT_EQ(t->CurrentPlayer.Get(), nullptr) << "nothing is registered: placing is not sliding";
        RunWinTest();
        EXPECT_EQ(Match().IsGameEnded, c.Won);
        EXPECT_EQ(Of("win").size(), c.Won ? 1u : 0u);
    }
}

// With no target to fill, the win test passes the first time it runs, and that is when a slide
// sets off, not when it lands. Equal times on the move and win events show this.
TEST_F(PlayerControllerTest, ALevelWithoutTargetsIsWonWhenTheFirstSlideStarts)
{
    Play({LevelText({"1..."})});
    Key(Engine::Key::D);
    ASSERT_EQ(Of("move").size(), 1u);
    ASSERT_EQ(Of("win").size(), 1u);
    EXPECT_EQ(Of("win")[0].T, Of("move")[0].T);
    EXPECT_TRUE(Of("arrive").empty());
    RunFor(0.5);
    EXPECT_EQ(Of("arrive").size(), 1u) << "the winning slide runs to its end";
    EXPECT_FALSE(Match().IsPlayerMoving);
    Key(Engine::Key::A);
    EXPECT_EQ(Of("move").size(), 1u) << "no move after the win";
}

TEST_F(PlayerControllerTest, AWrongBallOnTheTargetBlocksTheWinUntilItHasLeft)
{
    // Ball 1 (colour 2) starts on the colour-1 target at (1, 0), right below ball 0 (colour 1).
    Play({"{\"Fields\":[{\"X\":1,\"Y\":1},{\"X\":1,\"Y\":0},{\"X\":2,\"Y\":0}],"
          "\"Players\":[{\"Id\":1,\"X\":1,\"Y\":1},{\"Id\":2,\"X\":1,\"Y\":0}],"
          "\"PlayerTargets\":[{\"Id\":1,\"X\":1,\"Y\":0}]}"});
    // Ball 0 wants to go from (1, 1) down to (1, 0), where ball 1 stands, so no slide starts and
    // the board is unchanged.
    Slide(0, EDirection::Back);
    EXPECT_EQ(Of("refused").size(), 1u) << "ball 1 is in the way";
    // Leaving raises TargetFound at the start, while the wrong ball still stands on the target.
    Slide(1, EDirection::Right);
    EXPECT_FALSE(Match().IsGameEnded);
    Slide(0, EDirection::Back);
    EXPECT_TRUE(Match().IsGameEnded);
    EXPECT_TRUE(Ball(0).IsDone());
}

// Ball 0 fills A first; ball 1 then slides from (2, 0) to B at (0, 0) and wins. The second level
// is there so that the stored index has somewhere to go, from 0 to 1.
TEST_F(PlayerControllerTest, EndingALevelCelebratesRecordsSoundsAndAnnouncesHalfASecondLater)
{
    Play({LevelText({"1.A", "B.2"}), LevelText({"1A"})});
    Slide(0, EDirection::Right);
    Events.clear();
    // The run is kept to 0.2 seconds so that it ends after the win but before the announcement,
    // which lets the checks below look at the gap between them.
    Slide(1, EDirection::Left, 0.2);
    const auto win = Of("win");
    ASSERT_EQ(win.size(), 1u);
    const double t = win[0].T;
    std::vector<std::string> atWin;
    // Keeps what happened in the same instant as the win. Animation events are left out, so the
    // list fixes the order of the other effects only: the landing first, then the win, the score,
    // the progress and the final sound and haptic.
    for (const auto& e : Since(t))
        if (e.T <= t + TimeTolerance && e.Ev() != "anim")
            atWin.push_back(e.Ev());
    EXPECT_EQ(atWin, (std::vector<std::string>{"paint", "fx", "haptic", "arrive", "sound-stop", "target",
                                               "haptic", "win", "score", "level-next", "sound", "haptic"}));
    EXPECT_EQ(Prefs->GetInt("LastLevelPlayed", -1), 1) << "progress moved on";
    EXPECT_EQ(Of("sound").back().Int("id"), 0);
    EXPECT_EQ(HapticKinds().back(), "Success");
    EXPECT_TRUE(Announced.empty());
    EXPECT_FALSE(Match().GameRestartReady());

    // A second end changes nothing and reports nothing.
    const std::size_t before = Events.size();
    PlayerController::EndGame();
    EXPECT_EQ(Events.size(), before);

    // The win already lies a little in the past, so another 0.5 seconds is enough to pass the
    // announcement at t + 0.5.
    RunFor(0.5);
    ASSERT_EQ(Of("game-ended").size(), 1u);
    EXPECT_NEAR(Of("game-ended")[0].T - t, 0.5, TimeTolerance);
    EXPECT_EQ(Announced, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_TRUE(Match().GameRestartReady());
    RunFor(1.0);
    EXPECT_EQ(Announced.size(), 1u) << "announced once";
}

TEST_F(PlayerControllerTest, OnlyUnregisteredBallsGetTheWinTrigger)
{
    // Ball 0 registers on A; ball 1 (colour 3, no target) never does; the level is won when ball 2 lands.
    Play({LevelText({"1.A", "3..", "2.B"})});
    Slide(0, EDirection::Right);
    // Drops the triggers from ball 0's slide, so that only those around the winning slide are
    // counted.
    Events.clear();
    Slide(2, EDirection::Right);
    ASSERT_TRUE(Match().IsGameEnded);
    std::vector<int> celebrating;
    for (const auto& e : Of("anim"))
        if (e.R.value("trigger", "") == "Win")
            celebrating.push_back(e.Int("ball"));
    EXPECT_EQ(celebrating, std::vector<int>{1});
}

TEST_F(PlayerControllerTest, ARestartAnnouncesBeforeTheSceneReloadsOnTheNextLevel)
{
    Play({LevelText({"1A"}), LevelText({"1.A"})});
    Slide(0, EDirection::Right);
    ASSERT_TRUE(Match().GameRestartReady());
    // A handle rather than a plain pointer, because the reload destroys this controller and the
    // test must still be able to ask whether it is alive.
    const Engine::Handle<PlayerController> old = &Match();
    bool oldSceneAtAnnouncement = false;
    // Runs inside the announcement itself, the only moment at which the order can be seen: the old
    // controller must still be alive and still be the current instance.
    const auto id = PlayerController::GameEnded.Add(
        [&](bool, bool)
        { oldSceneAtAnnouncement = old.IsAlive() && PlayerController::Instance() == old.Get(); });
    // Removes the (true, true) pair that the win announced, leaving only what the restart sends.
    Announced.clear();
    Key(Engine::Key::Space);
    // The callback refers to local variables of this test, so it must not stay registered after
    // they are gone.
    PlayerController::GameEnded.Remove(id);
    EXPECT_EQ(Announced, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(oldSceneAtAnnouncement);
    Step();
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_FALSE(old.IsAlive()) << "a new controller";
    EXPECT_EQ(MapController::GetLastLevelName(), "test2");
    EXPECT_FALSE(Match().IsGameEnded);
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0));
}

// Ball numbers follow the rows while TargetId follows the colour: the 2 at (0, 1) becomes ball 0
// with TargetId 1, and the a at (1, 0) becomes ball 1 with TargetId 0, standing on a target of its
// own colour.
TEST_F(PlayerControllerTest, SetUpCreatesTheBallsInOrderAndPlacesTheTargets)
{
    Play({LevelText({"2.C", ".a."})});
    ASSERT_EQ(Match().Players.size(), 2u);
    EXPECT_EQ(Ball(0).TargetId, 1) << "file ids start at 1";
    EXPECT_EQ(Ball(1).TargetId, 0);
    EXPECT_TRUE(Ball(0).Loc.Compare(Location(0, 1)));
    EXPECT_TRUE(Ball(1).Loc.Compare(Location(1, 0)));
    EXPECT_EQ(FieldAt(0, 1)->CurrentPlayer.Get(), &Ball(0));
    EXPECT_EQ(FieldAt(0, 1)->CurrentColor.Get(), &Ball(0));
    EXPECT_EQ(Ball(0).Setup, Match().PlayerSetups[1]);
    EXPECT_EQ(PlayerController::GetPlayer(2), nullptr);
    EXPECT_EQ(PlayerController::GetPlayer(-1), nullptr);

    ASSERT_EQ(Match().Targets.size(), 2u);
    EXPECT_EQ(Match().Targets[0]->Id, 2);
    EXPECT_TRUE(Match().Targets[0]->Location.Compare(Location(2, 1)));
    EXPECT_EQ(FieldAt(2, 1)->PlayerTarget, Match().Targets[0]);
    EXPECT_EQ(Match().Targets[1]->Setup, Match().PlayerSetups[0]);
    // The ball that starts on its own target is not registered.
    EXPECT_FALSE(Ball(1).IsDone());
    EXPECT_EQ(Match().Targets[1]->CurrentPlayer.Get(), nullptr);
    // Looks up by colour, not by ball number: colour 0 finds ball 1. A colour that no ball has
    // gives null, as does an index out of range in GetPlayer.
    EXPECT_EQ(PlayerController::GetPlayerType(0), &Ball(1));
    EXPECT_EQ(PlayerController::GetPlayerType(5), nullptr);

    // The first frame selected the first ball.
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(0));
    EXPECT_TRUE(Ball(0).BallAnimator()->GetBool("Ready"));
    EXPECT_FALSE(Ball(1).BallAnimator()->GetBool("Ready"));
}

TEST_F(PlayerControllerTest, SelectingMovesTheReadyFlag)
{
    Play({LevelText({"1.2"})});
    Match().SetCurrentPlayer(&Ball(1));
    EXPECT_FALSE(Ball(0).BallAnimator()->GetBool("Ready"));
    EXPECT_TRUE(Ball(1).BallAnimator()->GetBool("Ready"));
    // Null is a valid selection: it clears the flag on the ball selected before and is reported as
    // ball -1.
    Match().SetCurrentPlayer(nullptr);
    EXPECT_FALSE(Ball(1).BallAnimator()->GetBool("Ready"));
    EXPECT_EQ(Of("select").back().Int("ball"), -1);
}

TEST_F(PlayerControllerTest, ALevelWithoutBallsSelectsNothingAndRefusesEveryMove)
{
    Play({LevelText({"..A"})});
    EXPECT_EQ(Match().CurrentPlayer(), nullptr);
    for (Engine::Key k : {Engine::Key::W, Engine::Key::A, Engine::Key::S, Engine::Key::D})
        Key(k);
    EXPECT_FALSE(Match().IsPlayerMoving);
    EXPECT_TRUE(Of("move").empty());
    // A refusal is reported for a ball that cannot slide. Without a selected ball the keys get no
    // further, so not even that event appears.
    EXPECT_TRUE(Of("refused").empty());
    EXPECT_TRUE(Of("select").empty());
}

TEST_F(PlayerControllerTest, ColourSetsAreClampedToTheList)
{
    Play({LevelText({"1"})});
    auto sets = Match().PlayerSetups;
    sets.resize(5);
    Match().PlayerSetups = sets;
    // With five sets the valid indices are 0 to 4: -2 is raised to 0 and 7 lowered to 4, while 2
    // passes unchanged.
    const std::pair<int, int> cases[] = {{-2, 0}, {0, 0}, {2, 2}, {4, 4}, {7, 4}};
    for (const auto& [id, index] : cases)
        EXPECT_EQ(Match().GetPlayerSetup(id), sets[static_cast<std::size_t>(index)]) << "id " << id;
    // An empty list has no index to clamp to, so the look-up returns null instead of reading an
    // element.
    Match().PlayerSetups.clear();
    EXPECT_EQ(Match().GetPlayerSetup(0), nullptr);
}
