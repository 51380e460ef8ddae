/*
 * Answers the analyser's questions by running a new search for each call, under the one state
 * limit given at construction, and converting the result.
 */
#include "solver/level_analyzer.h"

#include "solver/difficulty.h"

namespace Ostrin::Glidepot::Solver
{

Gameplay::LevelAnalysis LevelAnalyzer::ToAnalysis(const SearchResult& result)
{
    Gameplay::LevelAnalysis analysis;
    analysis.Verdict = result.Verdict;
    analysis.Solution = result.Solution;
    // Without a solution the path is empty, and its size would read as a win in 0 moves.
    analysis.Moves = result.Verdict == Gameplay::LevelVerdict::Solvable
                         ? static_cast<std::int32_t>(result.Solution.size())
                         : -1;
    analysis.States = result.States;
    analysis.Complete = result.Complete;
    analysis.DeadEnds = result.DeadEnds;
    analysis.MovesToDeadEnd = result.MovesToDeadEnd;
    analysis.Branching = result.Branching();
    analysis.Difficulty = Difficulty(result);
    return analysis;
}

Gameplay::LevelSolution LevelAnalyzer::Solve(const Data::LevelData& position)
{
    // Passing false lets the search stop at the first win; Analyze passes true because counting
    // dead ends needs the whole graph.
    return ToAnalysis(Search(position, {m_StateLimit, false}));
}

Gameplay::LevelAnalysis LevelAnalyzer::Analyze(const Data::LevelData& position)
{
    return ToAnalysis(Search(position, {m_StateLimit, true}));
}

Gameplay::LevelVerdict LevelAnalyzer::CanReachWin(const Data::LevelData& position)
{
    return Solve(position).Verdict;
}

} // namespace Ostrin::Glidepot::Solver
