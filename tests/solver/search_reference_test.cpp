// The solver's search against a plain breadth-first search written for this test: positions as sorted
// lists of balls in a std::map, slides by the game's ScanSlide over a set of cells, dead ends by
// following every slide backwards. Boards are drawn at random (fixed seeds) with holes, balls of one
// colour and of several, and a long row past the cap on a run, so the search's own slide generation,
// position keys, slot table and dead-end pass must each give the same answers.
#include "game/gameplay/slide_rule.h"
#include "solver/dead_end_pass.h"
#include "solver/search.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Ostrin::Location;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Gameplay::LevelVerdict;
using Ostrin::Glidepot::Gameplay::ScanSlide;
using Ostrin::Glidepot::Gameplay::SlideCell;
namespace Solver = Ostrin::Glidepot::Solver;

using Ball = std::tuple<std::int32_t, std::int32_t, std::int32_t>; // colour, x, y
using Position = std::vector<Ball>;                                // sorted

struct Reference
{
    std::int64_t States = 0, Expanded = 0, Generated = 0, DeadEnds = 0;
    std::int32_t Moves = -1, MovesToDeadEnd = -1;
};

Reference PlainSearch(const LevelData& level)
{
    std::set<std::pair<std::int32_t, std::int32_t>> floor;
    for (const auto& f : level.Fields)
        floor.emplace(f.X, f.Y);
    for (const auto& p : level.Players)
        floor.emplace(p.X, p.Y);
    std::map<std::pair<std::int32_t, std::int32_t>, std::set<std::int32_t>> targets;
    for (const auto& t : level.PlayerTargets)
    {
        floor.emplace(t.X, t.Y);
        targets[{t.X, t.Y}].insert(t.Id);
    }
    const auto won = [&](const Position& position)
    {
        std::size_t held = 0;
        for (const auto& [cell, colours] : targets)
            for (const auto& [colour, x, y] : position)
                if (cell == std::pair{x, y} && colours.size() == 1 && *colours.begin() == colour)
                    ++held;
        return held == targets.size();
    };

    Position start;
    for (const auto& p : level.Players)
        start.emplace_back(p.Id, p.X, p.Y);
    std::sort(start.begin(), start.end());
    std::map<Position, std::size_t> number{{start, 0}};
    std::vector<Position> order{start};
    std::vector<std::int32_t> depth{0};
    std::vector<std::vector<std::size_t>> from(1);
    std::vector<bool> isWon{won(start)};
    Reference r;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        if (isWon[i])
            continue;
        ++r.Expanded;
        const Position position = order[i];
        for (std::size_t b = 0; b < position.size(); ++b)
            for (const EDirection d :
                 {EDirection::Forward, EDirection::Right, EDirection::Back, EDirection::Left})
            {
                const auto& [colour, x, y] = position[b];
                const auto cellAt = [&](const Location& cell)
                {
                    if (!floor.count({cell.X, cell.Y}))
                        return SlideCell::Missing;
                    for (const auto& [c, bx, by] : position)
                        if (bx == cell.X && by == cell.Y)
                            return SlideCell::Taken;
                    return SlideCell::Free;
                };
                const auto slide = ScanSlide(Location(x, y), d, cellAt);
                if (!slide.CanMove())
                    continue;
                ++r.Generated;
                Position next = position;
                next[b] = {colour, slide.Destination.X, slide.Destination.Y};
                std::sort(next.begin(), next.end());
                const auto [it, added] = number.emplace(next, order.size());
                if (added)
                {
                    order.push_back(next);
                    depth.push_back(depth[i] + 1);
                    from.emplace_back();
                    isWon.push_back(won(next));
                    if (isWon.back() && r.Moves < 0)
                        r.Moves = depth.back();
                }
                from[it->second].push_back(i);
            }
    }
    r.States = static_cast<std::int64_t>(order.size());
    std::vector<bool> canWin = isWon;
    std::vector<std::size_t> queue;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (isWon[i])
            queue.push_back(i);
    for (std::size_t q = 0; q < queue.size(); ++q)
        for (const std::size_t p : from[queue[q]])
            if (!canWin[p])
            {
                canWin[p] = true;
                queue.push_back(p);
            }
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!canWin[i])
        {
            ++r.DeadEnds;
            if (r.MovesToDeadEnd < 0)
                r.MovesToDeadEnd = depth[i];
        }
    return r;
}

// A board of width x height with one cell in `holeEvery` missing (about), balls of `colours` colours and
// a target for each ball, none of them on a ball's cell.
LevelData RandomLevel(std::uint32_t seed, std::int32_t width, std::int32_t height, std::uint32_t holeEvery,
                      std::int32_t balls, std::int32_t colours)
{
    std::mt19937 random(seed);
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (random() % holeEvery != 0)
                cells.emplace_back(x, y);
    std::shuffle(cells.begin(), cells.end(), random);
    LevelData level;
    for (const auto& [x, y] : cells)
        level.Fields.emplace_back(x, y);
    for (std::int32_t b = 0; b < balls && static_cast<std::size_t>(balls + b) < cells.size(); ++b)
    {
        const auto& ball = cells[static_cast<std::size_t>(b)];
        const auto& target = cells[static_cast<std::size_t>(balls + b)];
        const std::int32_t colour = 1 + b % colours;
        level.Players.emplace_back(colour, ball.first, ball.second);
        level.PlayerTargets.emplace_back(colour, target.first, target.second);
    }
    return level;
}

TEST(SolverSearch, AnswersAsAPlainBreadthFirstSearch)
{
    std::vector<std::pair<std::string, LevelData>> levels;
    for (std::uint32_t seed = 1; seed <= 120; ++seed)
    {
        const std::int32_t balls = 2 + static_cast<std::int32_t>(seed % 2);
        const std::int32_t colours = 1 + static_cast<std::int32_t>(seed / 2 % 2);
        levels.emplace_back("seed " + std::to_string(seed),
                            RandomLevel(seed, 4 + static_cast<std::int32_t>(seed % 3),
                                        4 + static_cast<std::int32_t>(seed / 3 % 2), seed % 4 == 0 ? 2 : 3,
                                        balls, colours));
    }
    // A row longer than the cap on a run, with a cross row, two balls and targets past the cap.
    LevelData row;
    for (std::int32_t x = 0; x < 130; ++x)
        row.Fields.emplace_back(x, 0);
    for (std::int32_t x = 95; x < 110; ++x)
        row.Fields.emplace_back(x, 1);
    row.Players = {{1, 0, 0}, {2, 40, 0}};
    row.PlayerTargets = {{1, 129, 0}, {2, 100, 1}};
    levels.emplace_back("long row", row);

    std::int32_t withDeadEnds = 0;
    for (const auto& [name, level] : levels)
    {
        SCOPED_TRACE(name);
        const Reference expected = PlainSearch(level);
        // The dead-end pass over the kept slides, and by walking lines as it does past the slides it keeps.
        for (const bool keepSlides : {true, false})
        {
            SCOPED_TRACE(keepSlides ? "kept slides" : "lines walked");
            Solver::SearchOptions options;
            options.KeepSlides = keepSlides;
            const auto result = Solver::Search(level, options);
            ASSERT_TRUE(result.Problem.empty()) << result.Problem;
            EXPECT_TRUE(result.Complete);
            EXPECT_EQ(result.States, expected.States);
            EXPECT_EQ(result.Expanded, expected.Expanded);
            EXPECT_EQ(result.Generated, expected.Generated);
            EXPECT_EQ(result.DeadEnds, expected.DeadEnds);
            EXPECT_EQ(result.MovesToDeadEnd, expected.MovesToDeadEnd);
            EXPECT_EQ(result.Verdict,
                      expected.Moves >= 0 ? LevelVerdict::Solvable : LevelVerdict::Unsolvable);
            EXPECT_EQ(static_cast<std::int32_t>(result.Solution.size()), std::max(expected.Moves, 0));
        }
        const auto first = Solver::Search(level, {Solver::DefaultStateLimit, false});
        EXPECT_EQ(static_cast<std::int32_t>(first.Solution.size()), std::max(expected.Moves, 0));
        withDeadEnds += expected.DeadEnds > 0 && expected.DeadEnds < expected.States ? 1 : 0;
    }
    EXPECT_GE(withDeadEnds, 3) << "the boards should include some with both dead ends and wins";
}

// The dead-end pass on graphs drawn by hand, by the slides of each position.
TEST(SolverDeadEndPass, SettlesEveryPositionWhateverTheOrderOfTheGraph)
{
    struct Graph
    {
        const char* Name;
        std::vector<std::vector<std::uint32_t>> Slides;
        std::vector<std::uint8_t> Won, CanWin;
    };
    // A chain to the win whose positions take turns at the two ends of the numbering (39, 1, 38, 2, ...):
    // a sweep either way settles about two of them, so the rest are settled by the backward search.
    Graph chain{"chain zigzagging to the win", std::vector<std::vector<std::uint32_t>>(40),
                std::vector<std::uint8_t>(40, 0), std::vector<std::uint8_t>(40, 1)};
    chain.Won[0] = 1;
    std::uint32_t previous = 0;
    for (std::uint32_t k = 1; k < 40; ++k)
    {
        const std::uint32_t position = k % 2 == 1 ? 40 - (k + 1) / 2 : k / 2;
        chain.Slides[position] = {previous};
        previous = position;
    }
    // The same chain with a cycle of dead ends hanging off it and a dead end that leads into the cycle.
    Graph trapped = chain;
    trapped.Name = "chain with a trap";
    for (std::uint32_t i = 40; i < 43; ++i)
    {
        trapped.Slides.push_back({i == 42 ? 40u : i + 1});
        trapped.Won.push_back(0);
        trapped.CanWin.push_back(0);
    }
    trapped.Slides[20].push_back(41);
    trapped.Slides.push_back({40});
    trapped.Won.push_back(0);
    trapped.CanWin.push_back(0);
    const Graph graphs[] = {
        {"no win", {{1}, {0}, {}}, {0, 0, 0}, {0, 0, 0}},
        {"every position wins", {{}, {}}, {1, 1}, {1, 1}},
        {"win up the numbers", {{1, 2}, {3}, {2}, {}}, {0, 0, 0, 1}, {1, 1, 0, 1}},
        chain,
        trapped,
    };
    for (const Graph& g : graphs)
    {
        SCOPED_TRACE(g.Name);
        Solver::KeptSlides slides;
        for (const auto& list : g.Slides)
        {
            slides.Begin.push_back(static_cast<std::uint32_t>(slides.To.size()));
            for (const std::uint32_t to : list)
                slides.To.push_back(to);
        }
        slides.Begin.push_back(static_cast<std::uint32_t>(slides.To.size()));
        Solver::DeadEndPass pass(g.Won, std::move(slides));
        const std::atomic<bool> never{false};
        Solver::SliceClock clock;
        clock.Start(Solver::SliceClock::Clock::time_point::max(), never);
        ASSERT_TRUE(pass.Step(clock));
        EXPECT_EQ(pass.CanWin(), g.CanWin);
        // The work stays bounded: a long way round is left to the backward search, not to a sweep a step.
        EXPECT_LE(pass.Sweeps(), 5);
    }
}

} // namespace
