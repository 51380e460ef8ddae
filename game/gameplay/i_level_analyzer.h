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
// first slide, as in play. Every answer is computed synchronously on the calling thread; a search stops
// after the analyser's state limit and then answers Unknown rather than running out of memory.
#pragma once

#include "game/common/e_direction.h"
#include "game/common/location.h"
#include "game/data/level_data.h"

#include <cstdint>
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
};

} // namespace Ostrin::Glidepot::Gameplay
