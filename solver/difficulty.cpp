/*
 * Turns the counts of a finished search into one number for ordering levels.
 */
#include "solver/difficulty.h"

#include <algorithm>
#include <cmath>

namespace Ostrin::Glidepot::Solver
{

double Difficulty(const SearchResult& result)
{
    if (result.Verdict != Gameplay::LevelVerdict::Solvable)
        return 0.0;
    const double moves = static_cast<double>(result.Solution.size());
    const double branching = std::max(1.0, result.Branching());
    const double deadShare = result.Complete && result.DeadEnds > 0 && result.States > 0
                                 ? static_cast<double>(result.DeadEnds) / static_cast<double>(result.States)
                                 : 0.0;
    // Example: 8 moves, branching 4, 3 balls and 10 dead ends in 100 states give 8 x 1.5 + 3 + 1 =
    // 16.
    return moves * (1.0 + std::log2(branching) / 4.0) + 1.5 * std::max(0, result.Balls - 1) +
           10.0 * deadShare;
}

} // namespace Ostrin::Glidepot::Solver
