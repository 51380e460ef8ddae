// What game code may ask of a level analyser without depending on one: the solver layer sits above the
// game, so the game sees only this interface, and a frontend hands the runtime an implementation through
// LevelAnalysisService (level_analysis_service.h).
//
// A position is a Data::LevelData: its Fields are the floor, its Players the balls where they stand now,
// its PlayerTargets the targets. Ball and target cells count as floor even when Fields leaves them out,
// as the map builder makes them. Colour ids are only compared with each other, so the file's ids (from 1)
// and the board's ids (from 0) give the same answers. Balls of one colour are interchangeable.
//
// A position is won when every target holds a ball of its colour; play ends there, so a won position is
// never played on. A position that is already won (one with no target among them) counts as won by any
// first slide, as in play. Solve, Analyze and CanReachWin compute their answer synchronously on the
// calling thread; StartAnalysis hands out the same work as a job that runs a slice at a time (on a worker
// thread, or on the main thread within a frame's budget: LevelAnalysisTask runs it). A search stops after
// the analyser's state limit and then answers Unknown rather than running out of memory.
//
// What is known of a shipped level before play (its fewest moves, its dead ends) comes from a table built
// with the pack: KnownMoves and KnownDeadEnds answer it for the level a board was built from, without a
// search. A level the table does not know (the editor's Play, a level from a link, a file that changed)
// gets no entry and may run one DeadEnds job instead.
#pragma once

#include "game/common/e_direction.h"
#include "game/common/location.h"
#include "game/data/level_data.h"
#include "game/gameplay/played_level.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

enum class LevelVerdict
{
    Solvable,   // a win can be reached
    Unsolvable, // no sequence of slides reaches a win
    Unknown,    // the state limit was reached before the question was settled
};

// One swipe: the ball standing on From slides in Direction.
struct AnalyzedMove
{
    Location From;
    EDirection Direction = EDirection::None;

    bool operator==(const AnalyzedMove&) const = default;
};

struct LevelSolution
{
    LevelVerdict Verdict = LevelVerdict::Unknown;
    // The fewest slides that win, and one way to do it (its first entry is the hint); empty unless
    // Verdict is Solvable.
    std::int32_t Moves = -1;
    std::vector<AnalyzedMove> Solution;
    // Distinct positions the search reached (the start included).
    std::int64_t States = 0;
};

// The dead ends of one level, to answer positions of play from at once.
class IDeadEndTable
{
public:
    virtual ~IDeadEndTable() = default;
    // Unsolvable when the position (in the board's cells and ids, as CurrentBoardPosition gives it) is one
    // of the level's dead ends, else Solvable. The table covers every position play reaches from the
    // level's start; it does not tell a position play can never reach from one that wins.
    virtual LevelVerdict CanReachWin(const Data::LevelData& position) const = 0;
    // How many dead ends the level has.
    virtual std::int64_t DeadEnds() const = 0;
};

struct LevelAnalysis : LevelSolution
{
    // Complete only when the whole reachable graph fitted under the limit (Complete true); otherwise
    // DeadEnds and MovesToDeadEnd are -1.
    bool Complete = false;
    // Reachable positions from which no win can be reached any more.
    std::int64_t DeadEnds = -1;
    // Fewest slides from the start into a dead end; -1 when there is none.
    std::int32_t MovesToDeadEnd = -1;
    // The mean number of possible slides in a position that is not won.
    double Branching = 0.0;
    // The pack's difficulty figure (solver/difficulty.h); 0 unless Solvable.
    double Difficulty = 0.0;
    // The dead ends as a table, for positions of play from this position on; only a DeadEnds job fills
    // it, and only when Complete.
    std::shared_ptr<const IDeadEndTable> DeadEndTable;
};

enum class AnalysisQuestion
{
    Solve,    // as ILevelAnalyzer::Solve (the verdict is CanReachWin's answer, the first move a hint)
    Analyze,  // as ILevelAnalyzer::Analyze
    DeadEnds, // as Analyze, with DeadEndTable filled
};

// One analysis of one position, done a slice at a time. Step and Result are called from one thread at a
// time (a worker, or the main thread); Cancel from any thread.
class ILevelAnalysisJob
{
public:
    virtual ~ILevelAnalysisJob() = default;
    // Works for about `budget` (the job looks at the clock every few hundred positions) and answers
    // whether the result is ready. A zero budget still makes some progress. Once it has answered true it
    // does nothing more and answers true again.
    virtual bool Step(std::chrono::microseconds budget) = 0;
    // Asks the job to stop: a Step under way returns soon after, and every later one answers false at once.
    virtual void Cancel() = 0;
    virtual bool Cancelled() const = 0;
    // The answer, once Step has answered true.
    virtual const LevelAnalysis& Result() const = 0;
    // Memory the job holds now, in bytes: it grows with the positions found, never with the state limit.
    virtual std::size_t MemoryBytes() const = 0;
};

class ILevelAnalyzer
{
public:
    virtual ~ILevelAnalyzer() = default;

    // The shortest solution from the position; the search stops at the first win it finds.
    virtual LevelSolution Solve(const Data::LevelData& position) = 0;
    // Solve plus the whole reachable graph: dead ends, the shortest way into one, branching, difficulty.
    virtual LevelAnalysis Analyze(const Data::LevelData& position) = 0;
    // Whether a win can still be reached from the position (Solve's verdict).
    virtual LevelVerdict CanReachWin(const Data::LevelData& position) = 0;

    // The same questions as a job that runs a slice at a time; the position is copied.
    virtual std::unique_ptr<ILevelAnalysisJob> StartAnalysis(const Data::LevelData& position,
                                                             AnalysisQuestion question) = 0;
    // The fewest moves that win the level a board was built from, from the pack's table; -1 when the
    // table has no entry for that level's name and content.
    virtual std::int32_t KnownMoves(const PlayedLevel&) const { return -1; }
    // The dead ends of that level from the pack's table, mapped onto the board through its mirror (a level
    // with none answers Solvable for every position); null when the table has no entry.
    virtual std::shared_ptr<const IDeadEndTable> KnownDeadEnds(const PlayedLevel&) const { return nullptr; }
};

} // namespace Ostrin::Glidepot::Gameplay
