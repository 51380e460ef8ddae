// The table of the shipped levels that play answers from without a search: it follows the pack as it is
// now, and its dead ends, mapped through every mirror a later pass shows, are the positions from which a
// search finds no win.
#include "game/creator/level_serializer.h"
#include "game/gameplay/slide_rule.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/level_analyzer.h"
#include "solver/level_facts.h"
#include "solver/pack_rules.h"
#include "solver/search.h"
#include "solver/solver_board.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

namespace
{
using Ostrin::Location;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;
using Ostrin::Glidepot::Gameplay::BoardMirror;
using Ostrin::Glidepot::Gameplay::LevelContentHash;
using Ostrin::Glidepot::Gameplay::LevelVerdict;
using Ostrin::Glidepot::Gameplay::PlayedLevel;
namespace Solver = Ostrin::Glidepot::Solver;

using Balls = std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>; // colour, x, y; sorted

bool Won(const LevelData& level, const Balls& balls)
{
    for (const PlayerData& t : level.PlayerTargets)
        if (std::find(balls.begin(), balls.end(), std::tuple{t.Id, t.X, t.Y}) == balls.end())
            return false;
    return true;
}

// Every position play reaches from the level's start (a won position ends play), found with the game's
// slide rule and no solver code.
std::vector<Balls> PlayablePositions(const LevelData& level)
{
    std::set<std::pair<std::int32_t, std::int32_t>> floor;
    for (const auto& f : level.Fields)
        floor.emplace(f.X, f.Y);
    for (const auto& p : level.Players)
        floor.emplace(p.X, p.Y);
    for (const auto& t : level.PlayerTargets)
        floor.emplace(t.X, t.Y);
    Balls start;
    for (const auto& p : level.Players)
        start.emplace_back(p.Id, p.X, p.Y);
    std::sort(start.begin(), start.end());
    std::vector<Balls> order{start};
    std::set<Balls> seen{start};
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const Balls balls = order[i];
        if (Won(level, balls))
            continue;
        const auto cellAt = [&](const Location& c)
        {
            if (!floor.count({c.X, c.Y}))
                return Ostrin::Glidepot::Gameplay::SlideCell::Missing;
            for (const auto& [id, x, y] : balls)
                if (x == c.X && y == c.Y)
                    return Ostrin::Glidepot::Gameplay::SlideCell::Taken;
            return Ostrin::Glidepot::Gameplay::SlideCell::Free;
        };
        for (std::size_t b = 0; b < balls.size(); ++b)
            for (const EDirection d : Solver::SlideDirections)
            {
                const auto& [id, x, y] = balls[b];
                const auto slide = Ostrin::Glidepot::Gameplay::ScanSlide(Location(x, y), d, cellAt);
                if (!slide.CanMove())
                    continue;
                Balls next = balls;
                next[b] = {id, slide.Destination.X, slide.Destination.Y};
                std::sort(next.begin(), next.end());
                if (seen.insert(next).second)
                    order.push_back(next);
            }
    }
    return order;
}

// A position of the level's cells and ids as the board of a pass shows it: mirrored, ids from 0.
LevelData OnBoard(const LevelData& level, const Balls& balls, const BoardMirror& mirror)
{
    LevelData board = Solver::Mirrored(level, mirror.ReverseX, mirror.ReverseY);
    for (auto& t : board.PlayerTargets)
        --t.Id;
    board.Players.clear();
    for (const auto& [id, x, y] : balls)
    {
        const Location cell = mirror.Apply(Location(x, y));
        board.Players.emplace_back(id - 1, cell.X, cell.Y);
    }
    return board;
}

TEST(LevelFacts, TheTableKnowsEveryShippedLevelAsItIsNow)
{
    const Ostrin::Glidepot::Creator::LevelSerializer serializer;
    const auto table = Solver::ShippedLevelFacts();
    const auto resources = Ostrin::Glidepot::ShippedLevelResources();
    EXPECT_EQ(table.size(), resources.size());
    for (const auto& resource : resources)
    {
        SCOPED_TRACE(resource.Name);
        const Solver::LevelFacts* facts =
            Solver::FindFacts(table, resource.Name, LevelContentHash(resource.Text));
        ASSERT_NE(facts, nullptr) << "the pack's table does not know this text of the level";
        const auto result = Solver::Search(serializer.DeserializeLevel(resource));
        EXPECT_EQ(facts->Moves, static_cast<std::int32_t>(result.Solution.size()));
        EXPECT_EQ(facts->States, result.States);
        EXPECT_EQ(facts->DeadEnds, result.DeadEnds);
    }
    EXPECT_EQ(
        Solver::FindFacts(table, resources.front().Name, LevelContentHash(resources.front().Text + " ")),
        nullptr)
        << "a changed text has no entry";
}

TEST(LevelFacts, KeysSurviveTheirTextForm)
{
    const std::vector<Solver::PositionKey> keys = {
        0, 1, 127, 128, 300, Solver::PositionKey(1) << 64, ~Solver::PositionKey(0)};
    std::vector<Solver::PositionKey> back;
    ASSERT_TRUE(Solver::DecodeKeys(Solver::EncodeKeys(keys), back));
    EXPECT_EQ(back, keys);
    EXPECT_FALSE(Solver::DecodeKeys("\x81", back)) << "a varint cut short";
}

// Every shipped level with dead ends, on the first pass and on each mirror of the later ones: the table
// calls as many playable positions dead as the search counts, and on a sample of dead and live positions
// (all of them where there are few) it answers as a search from that position does.
TEST(LevelFacts, DeadEndsAnswerAsASearchOnEveryMirror)
{
    const Ostrin::Glidepot::Creator::LevelSerializer serializer;
    Solver::LevelAnalyzer analyzer(Solver::DefaultStateLimit, Solver::ShippedLevelFacts());
    int levelsWithDeadEnds = 0;
    for (const auto& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        const Solver::LevelFacts* facts =
            Solver::FindFacts(Solver::ShippedLevelFacts(), resource.Name, LevelContentHash(resource.Text));
        ASSERT_NE(facts, nullptr) << resource.Name;
        if (facts->DeadEnds == 0)
            continue;
        ++levelsWithDeadEnds;
        const LevelData level = serializer.DeserializeLevel(resource);
        const std::vector<Balls> positions = PlayablePositions(level);
        std::int32_t maxX = -1, maxY = -1;
        for (const auto& f : level.Fields)
        {
            maxX = std::max(maxX, f.X);
            maxY = std::max(maxY, f.Y);
        }
        for (const auto& [reverseX, reverseY] :
             {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}, std::pair{true, true}})
        {
            SCOPED_TRACE(resource.Name + (reverseX ? " columns reversed" : "") +
                         (reverseY ? " rows reversed" : ""));
            const BoardMirror mirror{reverseX, reverseY, maxX, maxY};
            const auto table =
                analyzer.KnownDeadEnds(PlayedLevel{resource.Name, facts->ContentHash, level, mirror});
            ASSERT_NE(table, nullptr);
            std::vector<std::size_t> dead, live;
            for (std::size_t i = 0; i < positions.size(); ++i)
                (table->CanReachWin(OnBoard(level, positions[i], mirror)) == LevelVerdict::Unsolvable ? dead
                                                                                                      : live)
                    .push_back(i);
            EXPECT_EQ(static_cast<std::int64_t>(dead.size()), facts->DeadEnds);
            for (const auto* group : {&dead, &live})
            {
                const std::size_t stride = std::max<std::size_t>(1, group->size() / 40);
                for (std::size_t k = 0; k < group->size(); k += stride)
                {
                    const LevelData board = OnBoard(level, positions[(*group)[k]], mirror);
                    EXPECT_EQ(table->CanReachWin(board), analyzer.CanReachWin(board))
                        << "position " << (*group)[k];
                }
            }
        }
    }
    if (levelsWithDeadEnds == 0)
        GTEST_SKIP() << "no shipped level has a dead end";
}

} // namespace
