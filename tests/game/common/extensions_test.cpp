// The grid helpers (Ostrin::Extensions) and the direction helpers (::Extensions), and that they agree.
#include "game/common/extensions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Ostrin::Location;
using GridExtensions = Ostrin::Extensions;
using DirectionExtensions = ::Extensions;

namespace
{
// Checks the conversions between grid cells, world positions and directions, where a cell's X is
// world x and its Y is world z. Each conversion is first tested alone, with rounding, range ends
// and values outside the enum. The last test then takes the same step in two ways, on the grid and
// by adding a vector in the world, and expects the same cell.
constexpr EDirection s_Moves[] = {EDirection::Forward, EDirection::Right, EDirection::Back, EDirection::Left};

struct RoundCase
{
    float In;
    int Out;
};
} // namespace

TEST(ExtensionsTest, ToLocationRoundsHalfToEven)
{
    // Exact halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4, and -0.5 gives 0. The
    // values just beside a half, such as 0.49 and 0.51, must still go to the nearest whole number.
    const RoundCase cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {-0.5f, 0},   {-1.5f, -2},
                               {-2.5f, -2}, {3.5f, 4},   {0.49f, 0},   {0.51f, 1},   {-0.51f, -1},
                               {2.0f, 2},   {-7.0f, -7}, {9.4999f, 9}, {-9.5f, -10}, {1e9f, 1000000000}};
    for (const RoundCase& c : cases)
    {
        // The same value goes through x and then through z, so both axes have to round alike.
        EXPECT_EQ(GridExtensions::ToLocation(glm::vec3(c.In, 0.0f, 0.0f)).X, c.Out) << "x " << c.In;
        EXPECT_EQ(GridExtensions::ToLocation(glm::vec3(0.0f, 0.0f, c.In)).Y, c.Out) << "z " << c.In;
    }
}

TEST(ExtensionsTest, ToLocationReadsXAndZAndIgnoresHeight)
{
    EXPECT_TRUE(GridExtensions::ToLocation(glm::vec3(2.5f, 7.0f, -1.5f)).Compare(Location(2, -2)));
    EXPECT_TRUE(GridExtensions::ToLocation(glm::vec3(0.49f, 0.0f, 0.51f)).Compare(Location(0, 1)));
    EXPECT_TRUE(GridExtensions::ToLocation(glm::vec3(-4.2f, -100.0f, 3.8f)).Compare(Location(-4, 4)));
}

TEST(ExtensionsTest, ToLocationStopsAtTheEndsOfTheRangeAndReadsNaNAsZero)
{
    // 1e20 is far beyond 32 bits, and a plain cast of such a float to an integer is undefined in
    // C++, so the result has to be held to the range before the cast.
    const float huge = 1e20f;
    const Location far = GridExtensions::ToLocation(glm::vec3(huge, 0.0f, -huge));
    EXPECT_EQ(far.X, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far.Y, std::numeric_limits<std::int32_t>::min());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(GridExtensions::ToLocation(glm::vec3(nan, 0.0f, nan)).Compare(Location(0, 0)));

    // Around the ends of the 32-bit range: the last floats inside it round to themselves.
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    const float inf = std::numeric_limits<float>::infinity();
    // Floats just below 2147483648 lie 128 apart, so 2147483520 is the last one that fits. The
    // largest integer, 2147483647, has no float of its own, while -2147483648 is exact and is
    // itself the lower end.
    const RoundCase ends[] = {{2147483520.0f, 2147483520},   {2147483648.0f, top}, {-2147483648.0f, bottom},
                              {-2147483520.0f, -2147483520}, {inf, top},           {-inf, bottom}};
    for (const RoundCase& c : ends)
        EXPECT_EQ(GridExtensions::ToLocation(glm::vec3(c.In, 0.0f, 0.0f)).X, c.Out) << c.In;
}

TEST(ExtensionsTest, ToPositionIsTheCellCentreOnTheFloor)
{
    EXPECT_EQ(GridExtensions::ToPosition(Location(-3, 4)), glm::vec3(-3.0f, 0.0f, 4.0f));
    EXPECT_EQ(GridExtensions::ToPosition(Location(0, 0)), glm::vec3(0.0f));
}

TEST(ExtensionsTest, MoveToStepsOneCellAndLeavesTheArgumentAlone)
{
    // From (-1, -1) a step gives 0 or -2 on one axis, so a wrong sign or swapped axes would show.
    const Location from(-1, -1);
    const struct
    {
        EDirection Direction;
        Location Expected;
    } cases[] = {
        {EDirection::Forward, Location(-1, 0)},         {EDirection::Right, Location(0, -1)},
        {EDirection::Back, Location(-1, -2)},           {EDirection::Left, Location(-2, -1)},
        {EDirection::None, Location(-1, -1)},           {static_cast<EDirection>(7), Location(-1, -1)},
        {static_cast<EDirection>(-1), Location(-1, -1)}};
    for (const auto& c : cases)
    {
        const Location moved = GridExtensions::MoveTo(from, c.Direction);
        EXPECT_TRUE(moved.Compare(c.Expected)) << DirectionName(c.Direction);
        // Checked after each move, because the step must go into the returned cell and not into
        // the one passed in.
        EXPECT_TRUE(from.Compare(Location(-1, -1)));
    }
}

TEST(ExtensionsTest, MoveToNoneGivesADistinctInstance)
{
    Location from(5, 6);
    Location moved = GridExtensions::MoveTo(from, EDirection::None);
    EXPECT_TRUE(moved.Compare(from));
    // Writing to the result must not reach the source, even when no step was taken.
    moved.X = 99;
    EXPECT_EQ(from.X, 5);
}

TEST(ExtensionsTest, ValueIsTheWorldUnitVectorAndZeroOutsideTheFour)
{
    EXPECT_EQ(DirectionExtensions::Value(EDirection::Forward), glm::vec3(0, 0, 1));
    EXPECT_EQ(DirectionExtensions::Value(EDirection::Right), glm::vec3(1, 0, 0));
    EXPECT_EQ(DirectionExtensions::Value(EDirection::Back), glm::vec3(0, 0, -1));
    EXPECT_EQ(DirectionExtensions::Value(EDirection::Left), glm::vec3(-1, 0, 0));
    EXPECT_EQ(DirectionExtensions::Value(EDirection::None), glm::vec3(0));
    EXPECT_EQ(DirectionExtensions::Value(static_cast<EDirection>(7)), glm::vec3(0));
}

TEST(ExtensionsTest, OppositeDirectionPairsTheFourAndNoneOtherwise)
{
    EXPECT_EQ(DirectionExtensions::OppositeDirection(EDirection::Forward), EDirection::Back);
    EXPECT_EQ(DirectionExtensions::OppositeDirection(EDirection::Right), EDirection::Left);
    for (const EDirection d : s_Moves)
    {
        // Without this check, a function that returned its argument would pass the double
        // application below.
        EXPECT_NE(DirectionExtensions::OppositeDirection(d), d);
        EXPECT_EQ(DirectionExtensions::OppositeDirection(DirectionExtensions::OppositeDirection(d)), d);
        // Negating a zero component gives -0, which compares equal to 0, so exact comparison works
        // here.
        EXPECT_EQ(DirectionExtensions::Value(DirectionExtensions::OppositeDirection(d)),
                  -DirectionExtensions::Value(d));
    }
    EXPECT_EQ(DirectionExtensions::OppositeDirection(EDirection::None), EDirection::None);
    EXPECT_EQ(DirectionExtensions::OppositeDirection(static_cast<EDirection>(7)), EDirection::None);
}

TEST(ExtensionsTest, TheThreeRepresentationsAgree)
{
    // 23 by 23 cells around the origin, so negative, zero and positive coordinates meet each of
    // the four directions.
    for (int x = -11; x <= 11; ++x)
        for (int y = -11; y <= 11; ++y)
        {
            const Location cell(x, y);
            EXPECT_TRUE(GridExtensions::ToLocation(GridExtensions::ToPosition(cell)).Compare(cell));
            for (const EDirection d : s_Moves)
            {
                // For cell (2, 3) and Right, the position (2, 0, 3) plus (1, 0, 0) is (3, 0, 3),
                // which reads back as cell (3, 3), the same as MoveTo.
                const Location viaVector = GridExtensions::ToLocation(GridExtensions::ToPosition(cell) +
                                                                      DirectionExtensions::Value(d));
                EXPECT_TRUE(GridExtensions::MoveTo(cell, d).Compare(viaVector)) << x << "," << y;
            }
        }
}
