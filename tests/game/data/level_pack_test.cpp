// The shipped level pack: every level is in the exact file format, laid out as the editor writes it, and
// the solver proves every level and the pack's rules.
#include "engine/storage/files.h"
#include "game/creator/level_serializer.h"
#include "game/settings/level_list_settings.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/pack_rules.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;
using Ostrin::Glidepot::Solver::PackLevel;

namespace
{
// The path comes from the source tree, so the tests can hold the levels the game carries against
// the files they were made from. It ends in a slash, and file names are appended directly.
const std::string s_LevelDir = std::string(GLIDEPOT_SOURCE_DIR) + "/assets/levels/";

// Everything from "#" on is dropped, then blanks and a carriage return are trimmed from both ends:
// "  level01  # easy" is cut to "  level01  ", whose first and last characters that count are at 2
// and 8, which leaves 7 characters, "level01". Lines with nothing left are skipped. A list that
// cannot be opened gives no names, which the minimum count in the first test catches.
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

// Pairs compare by x and then by y, so (0, 5) comes before (1, 0). Equal neighbours pass, which is
// why repeated cells need a check of their own.
bool InSlotOrder(const std::vector<Cell>& cells)
{
    return std::is_sorted(cells.begin(), cells.end());
}

// A template, because floor cells and markers are different record types that share only X and Y.
template <class Records>
std::vector<Cell> CellsOf(const Records& records)
{
    std::vector<Cell> cells;
    for (const auto& r : records)
        cells.push_back({r.X, r.Y});
    return cells;
}
} // namespace

TEST(LevelPackTest, TheShippedListFollowsListTxt)
{
    const std::vector<Engine::TextResource> pack = Ostrin::Glidepot::ShippedLevelResources();
    const std::vector<std::string> names = ListedNames();
    ASSERT_GE(names.size(), 8u);
    // This has to stop the test, as the loop uses one index for both lists.
    ASSERT_EQ(pack.size(), names.size());
    for (std::size_t i = 0; i < pack.size(); ++i)
    {
        EXPECT_EQ(pack[i].Name, names[i]);
        char expected[32];
        // Index 0 gives "level01" and index 9 "level10", so the list must be numbered in order
        // without a gap.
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
        // Reading and writing again must reproduce the text exactly, so a difference in spacing or
        // order fails even if the level means the same.
        EXPECT_EQ(LevelSerializer::ToText(level), resource.Text);

        const std::vector<Cell> fields = CellsOf(level.Fields);
        ASSERT_FALSE(fields.empty());
        EXPECT_TRUE(InSlotOrder(fields));
        EXPECT_EQ(std::set<Cell>(fields.begin(), fields.end()).size(), fields.size()) << "a cell twice";
        EXPECT_TRUE(InSlotOrder(CellsOf(level.Players)));
        EXPECT_TRUE(InSlotOrder(CellsOf(level.PlayerTargets)));

        // Each bound starts at the opposite extreme, so the first cell replaces all four; this
        // relies on the floor not being empty, as asserted above.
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
        // Integer division puts the extra cell of an even size on the negative side: width 7 runs
        // from -3 to 3, height 12 from -6 to 5.
        EXPECT_EQ(minY, -(height / 2));
        EXPECT_GE(minX, -10);
        EXPECT_LE(maxX, 9);
        EXPECT_GE(minY, -10);
        EXPECT_LE(maxY, 9);

        const std::set<Cell> floor(fields.begin(), fields.end());
        // One set serves balls and targets alike, so a ball may not start on a target either.
        std::set<Cell> occupied;
        for (const auto* list : {&level.Players, &level.PlayerTargets})
            for (const PlayerData& p : *list)
            {
                EXPECT_TRUE(floor.count({p.X, p.Y})) << "off the floor at " << p.X << "," << p.Y;
                EXPECT_TRUE(occupied.insert({p.X, p.Y}).second) << "two markers at " << p.X << "," << p.Y;
            }

        // Colours are numbered from 1 without a gap, and every ball has a target of its colour.
        ASSERT_GE(level.Players.size(), 1u);
        ASSERT_LE(level.Players.size(), 4u);
        // Multisets keep the counts: balls 1, 1, 2 with targets 1, 2, 2 use the same colours but
        // do not match.
        std::multiset<std::int32_t> ballIds, targetIds;
        for (const PlayerData& p : level.Players)
            ballIds.insert(p.Id);
        for (const PlayerData& t : level.PlayerTargets)
            targetIds.insert(t.Id);
        EXPECT_EQ(ballIds, targetIds);
        const std::set<std::int32_t> colours(ballIds.begin(), ballIds.end());
        EXPECT_EQ(*colours.begin(), 1);
        // With the lowest colour at 1, the highest equals the number of colours only if none is
        // missing: colours 1 and 3 give 3 against 2.
        EXPECT_EQ(*colours.rbegin(), static_cast<std::int32_t>(colours.size()));
    }
}

TEST(LevelPackTest, EveryLevelIsSolvedAndThePackKeepsItsRules)
{
    // Every rule of solver/pack_rules.h (what each asks is listed there).
    std::vector<PackLevel> levels;
    const LevelSerializer serializer;
    for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
        levels.emplace_back(resource.Name, serializer.DeserializeLevel(resource));
    ASSERT_FALSE(levels.empty());
    // The analysis writes its results into the levels, so it must run before the rules are checked
    // and before the first level's solution is read.
    Ostrin::Glidepot::Solver::AnalyzePack(levels, Ostrin::Glidepot::Solver::DefaultStateLimit, 2);
    // Each broken rule is reported as a failure of its own, so one run shows them all.
    for (const auto& problem : Ostrin::Glidepot::Solver::CheckPack(levels, true))
        ADD_FAILURE() << "level " << problem.Number << " " << problem.Text;
    EXPECT_EQ(levels.front().Result.Solution.size(), 1u) << "the first level is one swipe";
}
