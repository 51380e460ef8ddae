// Location: a cell address that copies are taken of, never shared.
#include "game/common/location.h"

#include <gtest/gtest.h>

using Ostrin::Location;

// Checks that two cells are equal only when X matches X and Y matches Y, and that a clone can be
// changed without touching its source.
TEST(LocationTest, CompareIsTrueExactlyWhenBothCoordinatesMatch)
{
    const Location a(-3, 7);
    EXPECT_TRUE(a.Compare(Location(-3, 7)));
    EXPECT_FALSE(a.Compare(Location(-3, 6)));
    EXPECT_FALSE(a.Compare(Location(3, 7)));
    // The same two numbers swapped make a different cell.
    EXPECT_FALSE(a.Compare(Location(7, -3)));
    EXPECT_TRUE(Location().Compare(Location(0, 0)));
}

TEST(LocationTest, CloneIsEqualButIndependent)
{
    const Location original(-2, -5);
    Location copy = original.Clone();
    EXPECT_TRUE(copy.Compare(original));
    EXPECT_NE(&copy, &original);
    copy.X = 40;
    copy.Y = 41;
    EXPECT_EQ(original.X, -2);
    EXPECT_EQ(original.Y, -5);
}
