// The slide rule on small text boards: '.' floor, '#' or ' ' no floor, 'o' another ball, 'S' the start.
#include "game/gameplay/slide_rule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Ostrin;
using namespace Ostrin::Glidepot::Gameplay;

namespace
{
// Row 0 is the bottom line of the picture; X runs right.
struct Board
{
    std::vector<std::string> Rows; // top first
    // Cells outside the picture answer Missing, so a slide stops at the edge without a drawn wall.
    // X is checked against the length of its own row, so rows may differ in length. Both range
    // checks come before the casts to size_t, where a negative coordinate would become a huge
    // index.
    SlideCell At(const Location& c) const
    {
        const int h = static_cast<int>(Rows.size());
        if (c.Y < 0 || c.Y >= h)
            return SlideCell::Missing;
        const std::string& row = Rows[static_cast<std::size_t>(h - 1 - c.Y)];
        if (c.X < 0 || c.X >= static_cast<int>(row.size()))
            return SlideCell::Missing;
        const char ch = row[static_cast<std::size_t>(c.X)];
        return ch == 'o' ? SlideCell::Taken : (ch == '.' || ch == 'S') ? SlideCell::Free : SlideCell::Missing;
    }
    Location Start() const
    {
        // Searches from the bottom line up, flipping the index as At does: with {"S", ".", "o"}
        // the S is in Rows[0] and is found at y = 2. A board without an S would give a default
        // Location.
        for (int y = 0; y < static_cast<int>(Rows.size()); ++y)
            if (auto x = Rows[Rows.size() - 1 - static_cast<std::size_t>(y)].find('S');
                x != std::string::npos)
                return Location(static_cast<int>(x), y);
        return {};
    }
};
} // namespace

TEST(SlideRuleTest, StopsAtWallsAndBallsAndCountsTheBlockedCell)
{
    struct Case
    {
        std::vector<std::string> Rows;
        EDirection Dir;
        // FieldsCount exceeds Crossed by one when the ball has moved and another ball ends the
        // slide: "S..o" crosses 2 and counts 3. "So.." crosses nothing, so it counts 0 and
        // AgainstBall stays false.
        int Crossed, FieldsCount;
        Location Destination;
        bool AgainstBall;
    };
    const Case cases[] = {
        {{"S..."}, EDirection::Right, 3, 3, {3, 0}, false}, // to the edge
        {{"S.#."}, EDirection::Right, 1, 1, {1, 0}, false}, // a missing cell stops it
        {{"S..o"}, EDirection::Right, 2, 3, {2, 0}, true},  // the ball's cell counts in the timing
        {{"So.."}, EDirection::Right, 0, 0, {0, 0}, false}, // a neighbouring ball is a wall
        {{"S..."}, EDirection::Left, 0, 0, {0, 0}, false},  // nothing there
        {{".", ".", "S"}, EDirection::Forward, 2, 2, {0, 2}, false},
        {{"S", ".", "o"}, EDirection::Back, 1, 2, {0, 1}, true},
    };
    for (const Case& c : cases)
    {
        Board b{c.Rows};
        // Collects the step number passed for each crossed cell. The numbers must run from 1 to
        // Crossed, so neither the start nor the blocking cell is reported.
        std::vector<int> painted;
        SlideResult r = ScanSlide(
            b.Start(), c.Dir, [&](const Location& l) { return b.At(l); },
            [&](const Location&, int k) { painted.push_back(k); });
        SCOPED_TRACE(c.Rows.front() + " " + DirectionName(c.Dir));
        EXPECT_EQ(r.Crossed, c.Crossed);
        EXPECT_EQ(r.FieldsCount, c.FieldsCount);
        EXPECT_TRUE(r.Destination.Compare(c.Destination)) << r.Destination.X << "," << r.Destination.Y;
        EXPECT_EQ(r.AgainstBall, c.AgainstBall);
        EXPECT_EQ(static_cast<int>(painted.size()), c.Crossed);
        for (std::size_t i = 0; i < painted.size(); ++i)
            EXPECT_EQ(painted[i], static_cast<int>(i) + 1);
    }
}

TEST(SlideRuleTest, ALongCorridorIsCutAfterOneHundredCells)
{
    auto corridor = [](const Location& l)
    { return l.Y == 0 && l.X >= 0 && l.X < 150 ? SlideCell::Free : SlideCell::Missing; };
    // 149 free cells lie ahead, so the cap ends this slide and not an obstacle. The paint callback
    // is optional and left out here.
    SlideResult r = ScanSlide(Location(0, 0), EDirection::Right, corridor);
    EXPECT_EQ(r.Crossed, 100);
    EXPECT_EQ(r.FieldsCount, 100);
    EXPECT_EQ(r.Destination.X, 100);
    EXPECT_FALSE(r.AgainstBall);
}
