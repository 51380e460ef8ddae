// The board being played as a position for the level analyser: the built floor, the balls where they
// stand now, the targets, with the board's colour ids.
#include "board_fixture.h"
#include "game/gameplay/board_position.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::Data::FieldData;
using Ostrin::Glidepot::Data::PlayerData;
using Ostrin::Glidepot::Gameplay::CurrentBoardPosition;

namespace
{
struct BoardPositionTest : BoardFixture
{
};

bool HasField(const std::vector<FieldData>& fields, int x, int y)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const FieldData& f) { return f.X == x && f.Y == y; });
}
} // namespace

TEST(BoardPosition, IsEmptyWithoutABoard)
{
    Engine::Runtime runtime;
    const auto position = CurrentBoardPosition();
    EXPECT_TRUE(position.Fields.empty());
    EXPECT_TRUE(position.Players.empty());
    EXPECT_TRUE(position.PlayerTargets.empty());
}

TEST_F(BoardPositionTest, FollowsTheBallsAsTheySlide)
{
    // Colour 2 at (0, 1), colour 1 at (0, 0); targets of colours 1 and 2 on the right.
    Play({LevelText({"2.A", "1.B"})});
    auto position = CurrentBoardPosition();
    EXPECT_EQ(position.Fields.size(), 6u);
    EXPECT_TRUE(HasField(position.Fields, 2, 1));
    EXPECT_EQ(position.Players, (std::vector<PlayerData>{{1, 0, 1}, {0, 0, 0}})) << "board ids start at 0";
    EXPECT_EQ(position.PlayerTargets, (std::vector<PlayerData>{{0, 2, 1}, {1, 2, 0}}));

    Slide(1, EDirection::Right);
    position = CurrentBoardPosition();
    EXPECT_EQ(position.Players, (std::vector<PlayerData>{{1, 0, 1}, {0, 2, 0}}));
}
