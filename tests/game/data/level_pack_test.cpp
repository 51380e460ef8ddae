// The shipped level pack: every level is in the exact file format, laid out as the editor writes it, and
// can be won, and the list gets harder as it goes. Solvability is checked by a small breadth-first search
// over ball positions that lives in this test only.
#include "engine/storage/files.h"
#include "game/creator/level_serializer.h"
#include "game/settings/level_list_settings.h"
#include "game/settings/shipped_level_resources.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unordered_map>

using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;

namespace
{
const std::string s_LevelDir = std::string(GLIDEPOT_SOURCE_DIR) + "/assets/levels/";

std::vector<std::string> ListedNames()
{
    std::ifstream in(s_LevelDir + "list.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line))
    {
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        names.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return names;
}

using Cell = std::pair<std::int32_t, std::int32_t>;

// Test helper: the fewest swipes that win the level, or -1. A ball slides until the next cell is missing or
// holds another ball (at most 100 cells); the level is won when every target cell holds a ball of its
// colour. The start position does not count as won: a level is played from its first move.
int FewestMoves(const LevelData& level, std::size_t stateLimit = 1'000'000)
{
    const std::set<Cell> floor = [&]
    {
        std::set<Cell> cells;
        for (const auto& f : level.Fields)
            cells.insert({f.X, f.Y});
        return cells;
    }();
    using State = std::vector<Cell>;
    const auto won = [&](const State& s)
    {
        return std::all_of(level.PlayerTargets.begin(), level.PlayerTargets.end(),
                           [&](const PlayerData& t)
                           {
                               for (std::size_t b = 0; b < s.size(); ++b)
                                   if (s[b] == Cell{t.X, t.Y} && level.Players[b].Id == t.Id)
                                       return true;
                               return false;
                           });
    };
    State start;
    for (const auto& p : level.Players)
        start.push_back({p.X, p.Y});
    // 20 bits a ball: enough for three balls on any board of this test.
    const auto key = [](const State& s)
    {
        std::uint64_t k = 0;
        for (const Cell& c : s)
            k = (k << 20) | (static_cast<std::uint64_t>(c.first + 512) << 10) |
                static_cast<std::uint64_t>(c.second + 512);
        return k;
    };
    std::unordered_map<std::uint64_t, int> depth{{key(start), 0}};
    std::deque<std::pair<State, int>> queue{{start, 0}};
    const Cell steps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    while (!queue.empty() && depth.size() < stateLimit)
    {
        const auto [s, moves] = queue.front();
        queue.pop_front();
        for (std::size_t b = 0; b < s.size(); ++b)
            for (const Cell& d : steps)
            {
                Cell at = s[b];
                for (int run = 0; run < 100; ++run)
                {
                    const Cell next{at.first + d.first, at.second + d.second};
                    if (!floor.count(next) || std::find(s.begin(), s.end(), next) != s.end())
                        break;
                    at = next;
                }
                if (at == s[b])
                    continue;
                State moved = s;
                moved[b] = at;
                if (!depth.emplace(key(moved), moves + 1).second)
                    continue;
                if (won(moved))
                    return moves + 1;
                queue.emplace_back(std::move(moved), moves + 1);
            }
    }
    return -1;
}

LevelData Parse(const std::string& text)
{
    return LevelSerializer::ParseLevel(text, "test level");
}

bool InSlotOrder(const std::vector<Cell>& cells)
{
    return std::is_sorted(cells.begin(), cells.end());
}

template <class Records>
std::vector<Cell> CellsOf(const Records& records)
{
    std::vector<Cell> cells;
    for (const auto& r : records)
        cells.push_back({r.X, r.Y});
    return cells;
}
} // namespace

TEST(LevelPackTest, TheSearchHelperFollowsTheSlideRule)
{
    // One swipe right reaches the target at the end of the row.
    EXPECT_EQ(
        FewestMoves(Parse(R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],)"
                          R"("Players":[{"Id":1,"X":-1,"Y":0}],"PlayerTargets":[{"Id":1,"X":1,"Y":0}]})")),
        1);
    // A target in the middle of a free row cannot be stopped on.
    EXPECT_EQ(
        FewestMoves(Parse(R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],)"
                          R"("Players":[{"Id":1,"X":-1,"Y":0}],"PlayerTargets":[{"Id":1,"X":0,"Y":0}]})")),
        -1);
    // ...unless another ball stands behind it: ball 2 is the stopper.
    EXPECT_EQ(FewestMoves(Parse(R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],"Players":)"
                                R"([{"Id":1,"X":-1,"Y":0},{"Id":2,"X":1,"Y":0}],"PlayerTargets":)"
                                R"([{"Id":1,"X":0,"Y":0},{"Id":2,"X":1,"Y":0}]})")),
              1);
    // Two balls in a corridor cannot pass each other.
    EXPECT_EQ(FewestMoves(Parse(R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":0,"Y":2},{"X":0,"Y":3}],)"
                                R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":0,"Y":3}],"PlayerTargets":)"
                                R"([{"Id":1,"X":0,"Y":3},{"Id":2,"X":0,"Y":0}]})")),
              -1);
    // A straight run stops after 100 cells.
    LevelData corridor;
    for (int x = 0; x <= 150; ++x)
        corridor.Fields.push_back({x, 0});
    corridor.Players = {{1, 0, 0}};
    corridor.PlayerTargets = {{1, 100, 0}};
    EXPECT_EQ(FewestMoves(corridor), 1);
    corridor.PlayerTargets = {{1, 150, 0}};
    EXPECT_EQ(FewestMoves(corridor), 2);
}

TEST(LevelPackTest, TheShippedListFollowsListTxt)
{
    const std::vector<Engine::TextResource> pack = Ostrin::Glidepot::ShippedLevelResources();
    const std::vector<std::string> names = ListedNames();
    ASSERT_GE(names.size(), 8u);
    ASSERT_EQ(pack.size(), names.size());
    for (std::size_t i = 0; i < pack.size(); ++i)
    {
        EXPECT_EQ(pack[i].Name, names[i]);
        char expected[32];
        std::snprintf(expected, sizeof expected, "level%02zu", i + 1);
        EXPECT_EQ(pack[i].Name, expected);
        EXPECT_EQ(pack[i].Text, Engine::Files::ReadText(s_LevelDir + names[i] + ".txt")) << names[i];
    }
    const auto settings = LevelListSettings::MakeShipped();
    EXPECT_EQ(settings->Name, "LevelListSettings");
    ASSERT_EQ(settings->Levels.size(), pack.size());
    for (std::size_t i = 0; i < pack.size(); ++i)
        EXPECT_EQ(settings->Levels[i].Text, pack[i].Text);
}

TEST(LevelPackTest, EveryLevelIsLaidOutAsTheEditorWritesIt)
{
    for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        SCOPED_TRACE(resource.Name);
        const LevelData level = LevelSerializer().DeserializeLevel(resource);
        EXPECT_EQ(LevelSerializer::ToText(level), resource.Text);

        const std::vector<Cell> fields = CellsOf(level.Fields);
        ASSERT_FALSE(fields.empty());
        EXPECT_TRUE(InSlotOrder(fields));
        EXPECT_EQ(std::set<Cell>(fields.begin(), fields.end()).size(), fields.size()) << "a cell twice";
        EXPECT_TRUE(InSlotOrder(CellsOf(level.Players)));
        EXPECT_TRUE(InSlotOrder(CellsOf(level.PlayerTargets)));

        std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const Cell& c : fields)
        {
            minX = std::min(minX, c.first);
            maxX = std::max(maxX, c.first);
            minY = std::min(minY, c.second);
            maxY = std::max(maxY, c.second);
        }
        const std::int32_t width = maxX - minX + 1, height = maxY - minY + 1;
        EXPECT_LE(width, 9);
        EXPECT_LE(height, 12);
        // Centred as an editor grid of the board's size places it.
        EXPECT_EQ(minX, -(width / 2));
        EXPECT_EQ(minY, -(height / 2));
        EXPECT_GE(minX, -10);
        EXPECT_LE(maxX, 9);
        EXPECT_GE(minY, -10);
        EXPECT_LE(maxY, 9);

        const std::set<Cell> floor(fields.begin(), fields.end());
        std::set<Cell> occupied;
        for (const auto* list : {&level.Players, &level.PlayerTargets})
            for (const PlayerData& p : *list)
            {
                EXPECT_TRUE(floor.count({p.X, p.Y})) << "off the floor at " << p.X << "," << p.Y;
                EXPECT_TRUE(occupied.insert({p.X, p.Y}).second) << "two markers at " << p.X << "," << p.Y;
            }

        ASSERT_GE(level.Players.size(), 1u);
        ASSERT_LE(level.Players.size(), 3u);
        std::multiset<std::int32_t> ballIds, targetIds;
        for (const PlayerData& p : level.Players)
            ballIds.insert(p.Id);
        for (const PlayerData& t : level.PlayerTargets)
            targetIds.insert(t.Id);
        std::multiset<std::int32_t> expectedIds;
        for (std::int32_t id = 1; id <= static_cast<std::int32_t>(level.Players.size()); ++id)
            expectedIds.insert(id);
        EXPECT_EQ(ballIds, expectedIds);
        EXPECT_EQ(targetIds, expectedIds);
    }
}

TEST(LevelPackTest, EveryLevelCanBeWonAndTheListGetsHarder)
{
    int previous = 0;
    const auto pack = Ostrin::Glidepot::ShippedLevelResources();
    ASSERT_FALSE(pack.empty());
    for (const Engine::TextResource& resource : pack)
    {
        const int moves = FewestMoves(LevelSerializer().DeserializeLevel(resource));
        EXPECT_GE(moves, 1) << resource.Name << " cannot be won";
        EXPECT_GE(moves, previous) << resource.Name << " is easier than the level before it";
        previous = std::max(previous, moves);
    }
    EXPECT_EQ(FewestMoves(LevelSerializer().DeserializeLevel(pack.front())), 1)
        << "the first level is one swipe";
}
