/*
 * Solves the levels of a pack in parallel and turns the results into a list of readable problems.
 * AnalyzePack has to fill Result and Difficulty first, because CheckPack only reads them and never
 * searches. Problems of single levels come before those of the pack, and one level can appear
 * several times.
 */
#include "solver/pack_rules.h"

#include "solver/difficulty.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace Ostrin::Glidepot::Solver
{

void AnalyzePack(std::vector<PackLevel>& levels, std::int64_t stateLimit, unsigned threads)
{
    // Each fetch hands out an index once, so two threads never write to the same level and the
    // vector needs no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&]
    {
        for (std::size_t i = next++; i < levels.size(); i = next++)
        {
            levels[i].Result = Search(levels[i].Level, {stateLimit, true});
            levels[i].Difficulty = Difficulty(levels[i].Result);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so count - 1 threads are started: 8 threads for 3 levels means
    // 2 extra ones. An empty pack still gives 1, and work then ends at once.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(levels.size())));
    for (unsigned t = 1; t < count; ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to next and levels, so they must end before this function
    // returns.
    for (std::thread& t : pool)
        t.join();
}

Data::LevelData Mirrored(const Data::LevelData& level, bool reverseX, bool reverseY)
{
    // The map builder mirrors about the largest field cell, with -1 as the least.
    std::int32_t maxX = -1, maxY = -1;
    for (const auto& f : level.Fields)
    {
        maxX = std::max(maxX, f.X);
        maxY = std::max(maxY, f.Y);
    }
    // The largest cell is taken from the fields alone, and players and targets flip about it as
    // well, so they stay on the same floor cells. Example: with fields at x -8..4, maxX is 4 and
    // the mirrored fields lie at 0..12, outside the background although the original was inside.
    Data::LevelData mirrored = level;
    const auto flip = [&](auto& cell)
    {
        if (reverseX)
            cell.X = maxX - cell.X;
        if (reverseY)
            cell.Y = maxY - cell.Y;
    };
    std::for_each(mirrored.Fields.begin(), mirrored.Fields.end(), flip);
    std::for_each(mirrored.Players.begin(), mirrored.Players.end(), flip);
    std::for_each(mirrored.PlayerTargets.begin(), mirrored.PlayerTargets.end(), flip);
    return mirrored;
}

namespace
{

bool InsideBackground(const Data::LevelData& level)
{
    const auto inside = [](std::int32_t v)
    { return v >= PackRules::BackgroundMin && v <= PackRules::BackgroundMax; };
    const auto cellInside = [&](const auto& c) { return inside(c.X) && inside(c.Y); };
    return std::all_of(level.Fields.begin(), level.Fields.end(), cellInside) &&
           std::all_of(level.Players.begin(), level.Players.end(), cellInside) &&
           std::all_of(level.PlayerTargets.begin(), level.PlayerTargets.end(), cellInside);
}

std::vector<std::string> LevelProblems(const PackLevel& level)
{
    std::vector<std::string> problems;
    const SearchResult& r = level.Result;
    // At most one search problem is reported, the most basic first: a level that could not be
    // searched has no verdict worth reading.
    if (!r.Problem.empty())
        problems.push_back("cannot be searched: " + r.Problem);
    else if (r.Verdict == Gameplay::LevelVerdict::Unsolvable)
        problems.push_back("is not solvable");
    else if (r.Verdict == Gameplay::LevelVerdict::Unknown)
        problems.push_back("is unknown: the state limit was reached before a win was found");
    else if (!r.Complete)
        problems.push_back("has unknown dead ends: the state limit was reached");
    // The unmirrored board comes first, so a level that is already outside as built is reported
    // without the mirrored note. One report is enough, hence the return inside the loop.
    for (const bool reverseX : {false, true})
        for (const bool reverseY : {false, true})
            if (!InsideBackground(Mirrored(level.Level, reverseX, reverseY)))
            {
                problems.push_back(std::string("leaves the 20x20 background (cells -10..9)") +
                                   (reverseX || reverseY ? " when mirrored" : ""));
                return problems;
            }
    return problems;
}

} // namespace

std::vector<PackProblem> CheckPack(const std::vector<PackLevel>& levels, bool wholePack)
{
    std::vector<PackProblem> problems;
    const auto count = static_cast<std::int32_t>(levels.size());
    for (std::int32_t i = 0; i < count; ++i)
        for (std::string& text : LevelProblems(levels[static_cast<std::size_t>(i)]))
            problems.push_back({i + 1, std::move(text)});
    if (!wholePack)
        return problems;

    if (count < PackRules::MinLevels)
        problems.push_back({0, "has " + std::to_string(count) + " levels, fewer than " +
                                   std::to_string(PackRules::MinLevels)});
    // A level without a solution counts as 0 moves, so it also breaks the move rules below.
    const auto moves = [&](std::int32_t i)
    { return static_cast<std::int32_t>(levels[static_cast<std::size_t>(i)].Result.Solution.size()); };
    if (count > 0 && moves(0) != 1)
        problems.push_back({1, "is the one-swipe tutorial but needs " + std::to_string(moves(0)) + " moves"});
    for (std::int32_t i = 0; i < std::min(count, PackRules::NoDeadEndLevels); ++i)
        if (levels[static_cast<std::size_t>(i)].Result.DeadEnds > 0)
            problems.push_back(
                {i + 1, "has " + std::to_string(levels[static_cast<std::size_t>(i)].Result.DeadEnds) +
                            " dead ends; levels 1-" + std::to_string(PackRules::NoDeadEndLevels) +
                            " have none"});
    // In a pack of 50 this covers indices 35..49, which are levels 36 to 50; the lower bound of 0
    // serves packs shorter than HardLevels.
    for (std::int32_t i = std::max(0, count - PackRules::HardLevels); i < count; ++i)
        if (moves(i) < PackRules::HardMoves)
            problems.push_back({i + 1, "needs " + std::to_string(moves(i)) + " moves; the last " +
                                           std::to_string(PackRules::HardLevels) + " levels need at least " +
                                           std::to_string(PackRules::HardMoves)});
    double hardest = 0.0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const double d = levels[static_cast<std::size_t>(i)].Difficulty;
        // Compared with the hardest level so far, not with the neighbour, so a slow slide
        // downwards is caught too. After a 20, a level of 15 passes and one of 14.9 is reported.
        if (d < hardest * (1.0 - PackRules::DipShare))
            problems.push_back({i + 1, "is much easier (" + std::to_string(d) + ") than a level before it (" +
                                           std::to_string(hardest) + ")"});
        hardest = std::max(hardest, d);
    }
    std::set<std::int32_t> colours;
    bool sharedColour = false;
    for (const PackLevel& level : levels)
    {
        std::set<std::int32_t> inLevel;
        for (const auto& p : level.Level.Players)
        {
            colours.insert(p.Id);
            // The insert fails when the colour is already in this level. The flag then stays true
            // for the rest of the pack, while inLevel starts empty for each level.
            sharedColour = !inLevel.insert(p.Id).second || sharedColour;
        }
    }
    if (colours.size() < 2)
        problems.push_back({0, "uses fewer than two ball colours"});
    if (!sharedColour)
        problems.push_back({0, "has no level with two balls of one colour"});
    return problems;
}

} // namespace Ostrin::Glidepot::Solver
