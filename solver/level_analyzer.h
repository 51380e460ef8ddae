// The solver behind the game's ILevelAnalyzer, for the frontends to register with LevelAnalysisService.
#pragma once

#include "game/gameplay/i_level_analyzer.h"
#include "solver/search.h"

namespace Ostrin::Glidepot::Solver
{

// The limit the frontends give the analyser that game code asks on the main thread: a board that needs
// more positions answers Unknown after about a second instead of holding the frame for ten.
inline constexpr std::int64_t InteractiveStateLimit = 2'000'000;

class LevelAnalyzer final : public Gameplay::ILevelAnalyzer
{
public:
    explicit LevelAnalyzer(std::int64_t stateLimit = DefaultStateLimit) : m_StateLimit(stateLimit) {}

    Gameplay::LevelSolution Solve(const Data::LevelData& position) override;
    Gameplay::LevelAnalysis Analyze(const Data::LevelData& position) override;
    Gameplay::LevelVerdict CanReachWin(const Data::LevelData& position) override;

    // The analysis of a finished search.
    static Gameplay::LevelAnalysis ToAnalysis(const SearchResult& result);

private:
    std::int64_t m_StateLimit;
};

} // namespace Ostrin::Glidepot::Solver
