// Taking slides back: the board returns exactly to where it was (balls, the way they face, registrations,
// painted cells) after one slide and after many, the ball that moved is selected, and undo is refused
// where it would break play: at the start, while a ball slides, and once the level is won.
#include "board_fixture.h"
#include "game/gameplay/move_history.h"

#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::Gameplay::BoardSnapshot;
using Ostrin::Glidepot::Gameplay::MoveHistory;

namespace
{
struct UndoTest : BoardFixture
{
    static BoardSnapshot Board() { return MoveHistory::Capture(Match(), -1); }
    // Ball 0 (colour 2) stands top right over its target B; ball 1 (colour 1) bottom left under its
    // target A.
    void PlayCorners() { Play({LevelText({"A..2", "....", "1..B"})}); }
};
} // namespace

TEST_F(UndoTest, OneSlideTakenBackRestoresTheBoardAndSelectsTheBallThatMoved)
{
    PlayCorners();
    const BoardSnapshot start = Board();
    Match().SetCurrentPlayer(&Ball(0));
    Slide(1, EDirection::Right); // (0,0) -> (3,0), over the target of the other colour
    ASSERT_EQ(Ball(1).Loc, Location(3, 0));
    ASSERT_EQ(FieldAt(1, 0)->CurrentColor.Get(), &Ball(1));
    Match().SetCurrentPlayer(&Ball(0));
    EXPECT_EQ(Match().MovesMade(), 1);

    Key(Engine::Key::Z);
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(Ball(1).Loc, Location(0, 0));
    EXPECT_EQ(FieldAt(0, 0)->CurrentPlayer.Get(), &Ball(1));
    EXPECT_EQ(FieldAt(3, 0)->CurrentPlayer.Get(), nullptr);
    EXPECT_EQ(FieldAt(1, 0)->CurrentColor.Get(), nullptr);
    EXPECT_EQ(Match().CurrentPlayer(), &Ball(1));
    EXPECT_EQ(Match().MovesMade(), 0);
    const auto undo = Of("undo");
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].R, (Engine::Json{{"ev", "undo"}, {"ball", 1}, {"x", 0}, {"y", 0}}));
}

TEST_F(UndoTest, ManySlidesTakenBackOneByOneRetraceEveryPosition)
{
    PlayCorners();
    std::vector<BoardSnapshot> positions{Board()};
    Slide(1, EDirection::Forward); // on to its target A at (0,2): registered
    ASSERT_TRUE(Ball(1).IsDone());
    positions.push_back(Board());
    Slide(1, EDirection::Right); // leaves A, stops at (2,2) against ball 0, which turns round
    ASSERT_FALSE(Ball(1).IsDone());
    ASSERT_EQ(Match().Targets[0]->CurrentPlayer.Get(), nullptr);
    positions.push_back(Board());
    Slide(0, EDirection::Back); // on to its target B at (3,0); A is empty, so no win
    ASSERT_TRUE(Ball(0).IsDone());
    ASSERT_FALSE(Match().IsGameEnded);
    EXPECT_EQ(Match().MovesMade(), 3);

    const int movedBall[] = {1, 1, 0};
    for (int i = 2; i >= 0; --i)
    {
        SCOPED_TRACE("undo back to position " + std::to_string(i));
        Key(i == 1 ? Engine::Key::Backspace : Engine::Key::Z);
        EXPECT_EQ(Board(), positions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Match().CurrentPlayer(), &Ball(movedBall[i]));
        EXPECT_EQ(Match().MovesMade(), i);
        if (i == 1)
        {
            // The slide that left the target is taken back: the ball is registered on it again.
            EXPECT_TRUE(Ball(1).IsDone());
            EXPECT_EQ(Ball(1).CurrentTarget(), Match().Targets[0]);
            EXPECT_EQ(Match().Targets[0]->CurrentPlayer.Get(), &Ball(1));
            EXPECT_EQ(FieldAt(1, 2)->CurrentColor.Get(), nullptr) << "the cells it painted are as before";
        }
    }
    EXPECT_FALSE(Match().UndoMove()) << "the level's start has nothing to take back";
    EXPECT_EQ(Of("undo").size(), 3u);
    EXPECT_EQ(Of("win").size(), 0u);
}

TEST_F(UndoTest, ARestoredRegistrationCountsTowardsTheWin)
{
    PlayCorners();
    Slide(1, EDirection::Forward);
    Slide(1, EDirection::Right);
    ASSERT_TRUE(Match().UndoMove()); // ball 1 back on A, registered
    Slide(0, EDirection::Back);
    EXPECT_TRUE(Match().IsGameEnded);
    EXPECT_EQ(Of("win").size(), 1u);
    EXPECT_EQ(Match().MovesMade(), 2);
}

TEST_F(UndoTest, UndoIsRefusedWhileABallSlidesAfterTheWinAndForARefusedSlide)
{
    PlayCorners();
    Slide(1, EDirection::Left); // against the board's edge: refused, nothing to take back
    EXPECT_EQ(Match().MovesMade(), 0);
    EXPECT_FALSE(Match().UndoMove());

    Match().SetCurrentPlayer(&Ball(1));
    Key(Engine::Key::W);
    ASSERT_TRUE(Match().IsPlayerMoving);
    Key(Engine::Key::Z);
    EXPECT_TRUE(Match().IsPlayerMoving) << "the slide runs on";
    EXPECT_EQ(Of("undo").size(), 0u);
    RunFor(1.0);
    EXPECT_EQ(Ball(1).Loc, Location(0, 2));

    Slide(0, EDirection::Back, 0.3); // the win; the restart is not ready yet
    ASSERT_TRUE(Match().IsGameEnded);
    const BoardSnapshot won = Board();
    Key(Engine::Key::Z); // before the restart is ready
    EXPECT_FALSE(Match().UndoMove());
    EXPECT_EQ(Board(), won);
    EXPECT_EQ(Of("undo").size(), 0u);
    EXPECT_EQ(Of("win").size(), 1u);
}
