// Breadth-first search over the positions of a level, and the trap analysis on top of it.
//
// From the start every position is expanded by every slide of every ball, in the order positions were
// found, so the first win found is a shortest one. A won position is an end of play and is not expanded.
// With WholeGraph the search goes on past the first win until every reachable position is known; a
// backward search from the won positions over the same graph then marks the positions a win can still be
// reached from, and the rest are the dead ends. The search holds at most StateLimit positions; when a
// new one would pass it the search stops and what it has not settled is unknown. Its memory grows with the
// positions it finds, never with the limit.
//
// A SearchJob runs the same search a slice at a time: Step works until a given time (it looks at the
// clock every few hundred positions) and can be cancelled from another thread.
#pragma once

#include "game/data/level_data.h"
#include "game/gameplay/i_level_analyzer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

inline constexpr std::int64_t DefaultStateLimit = 20'000'000;

struct SearchOptions
{
    std::int64_t StateLimit = DefaultStateLimit;
    bool WholeGraph = true;
    // With WholeGraph: keep the dead ends' keys (SearchResult::DeadEndKeys).
    bool KeepDeadEnds = false;
    // With WholeGraph: the dead-end analysis after the forward search (off, DeadEnds stays -1).
    bool DeadEndPass = true;
    // With DeadEndPass: the forward search keeps its slides for it (up to a few million, 4 bytes each);
    // without them, or past that, the pass walks the lines behind the balls instead.
    bool KeepSlides = true;
};

// A position packed as SolverBoard::Pack makes it, widened to the largest key the search takes.
using PositionKey = unsigned __int128;

struct SearchResult
{
    // Why the level could not be searched at all (Verdict is then Unknown); empty otherwise.
    std::string Problem;
    Gameplay::LevelVerdict Verdict = Gameplay::LevelVerdict::Unknown;
    std::vector<Gameplay::AnalyzedMove> Solution; // a shortest win, when Solvable
    std::int32_t Balls = 0;
    std::int64_t States = 0;       // distinct positions found, the start included
    std::int64_t Expanded = 0;     // positions whose slides were generated
    std::int64_t Generated = 0;    // slides generated (successor positions, repeats included)
    std::int64_t Predecessors = 0; // slides the dead-end analysis read (kept ones, or made backwards)
    // Every reachable position was found (WholeGraph and under the limit).
    bool Complete = false;
    std::int64_t DeadEnds = -1;       // when Complete
    std::int32_t MovesToDeadEnd = -1; // when Complete and there is a dead end
    // The dead ends, ascending (KeepDeadEnds and Complete).
    std::vector<PositionKey> DeadEndKeys;

    double Branching() const { return Expanded ? double(Generated) / double(Expanded) : 0.0; }
};

SearchResult Search(const Data::LevelData& level, const SearchOptions& options = {});

class SearchRun;

class SearchJob
{
public:
    SearchJob(const Data::LevelData& level, const SearchOptions& options);
    ~SearchJob();
    SearchJob(const SearchJob&) = delete;
    SearchJob& operator=(const SearchJob&) = delete;

    // Works until the search is over or the clock passes `until`; true once it is over.
    bool Step(std::chrono::steady_clock::time_point until);
    // Thread-safe: a Step under way returns false soon after, and so does every later one.
    void Cancel() { m_Cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return m_Cancelled.load(std::memory_order_relaxed); }
    bool Done() const { return m_Done; }
    // The answer once Step returned true.
    const SearchResult& Result() const { return m_Result; }
    // The answer moved out, once Step returned true.
    SearchResult TakeResult() { return std::move(m_Result); }
    std::size_t MemoryBytes() const;

private:
    std::unique_ptr<SearchRun> m_Run;
    SearchResult m_Result;
    std::atomic<bool> m_Cancelled{false};
    bool m_Done = false;
};

// The positions a level's balls can reach (its targets ignored) at fromDepth to toDepth slides from the
// start (the fewest slides that reach them), deepest first, with the deepest depth reached. Balls are
// listed in colour order, ascending cell within a colour.
struct ReachedPosition
{
    std::int32_t Depth = 0;
    std::vector<Data::PlayerData> Balls;
};
struct FarthestResult
{
    std::string Problem;
    bool Complete = false;  // the whole reachable graph fitted under the limit
    std::int32_t Depth = 0; // of the farthest position
    std::vector<ReachedPosition> Positions;
};
FarthestResult ReachedPositions(const Data::LevelData& level, std::int64_t stateLimit, std::int32_t fromDepth,
                                std::int32_t toDepth);

} // namespace Ostrin::Glidepot::Solver
