// The level records: what a new record holds and how the constructors place their arguments.
#include "game/data/level_data.h"

#include <gtest/gtest.h>

using namespace Ostrin::Glidepot::Data;

TEST(LevelDataTest, ANewLevelHoldsThreeEmptyLists)
{
    const LevelData level;
    EXPECT_TRUE(level.Fields.empty());
    EXPECT_TRUE(level.Players.empty());
    EXPECT_TRUE(level.PlayerTargets.empty());
}

TEST(LevelDataTest, ConstructorsTakeTheirArgumentsInDeclarationOrder)
{
    const FieldData field(-2, 4);
    EXPECT_EQ(field.X, -2);
    EXPECT_EQ(field.Y, 4);
    const PlayerData player(3, -2, 4);
    EXPECT_EQ(player.Id, 3);
    EXPECT_EQ(player.X, -2);
    EXPECT_EQ(player.Y, 4);
    EXPECT_NE(PlayerData(1, 2, 3), PlayerData(2, 1, 3));
}
