// The solver behind the game's ILevelAnalyzer, for the frontends to register with LevelAnalysisService.
#pragma once

#include "game/gameplay/i_level_analyzer.h"
#include "solver/level_facts.h"
#include "solver/search.h"

#include <span>

namespace Ostrin::Glidepot::Solver
{

// The limit the frontends give the analyser: a board that needs more positions answers Unknown instead of
// holding a frame (or a worker) for long, and the memory stays what a phone's browser holds.
inline constexpr std::int64_t InteractiveStateLimit = 2'000'000;

class LevelAnalyzer final : public Gameplay::ILevelAnalyzer
{
public:
    // `facts`: the table of what is known of the shipped levels (ShippedLevelFacts in the frontends).
    explicit LevelAnalyzer(std::int64_t stateLimit = DefaultStateLimit,
                           std::span<const LevelFacts> facts = {})
        : m_StateLimit(stateLimit), m_Facts(facts)
    {
    }

    Gameplay::LevelSolution Solve(const Data::LevelData& position) override;
    Gameplay::LevelAnalysis Analyze(const Data::LevelData& position) override;
    Gameplay::LevelVerdict CanReachWin(const Data::LevelData& position) override;
    std::unique_ptr<Gameplay::ILevelAnalysisJob> StartAnalysis(const Data::LevelData& position,
                                                               Gameplay::AnalysisQuestion question) override;
    std::int32_t KnownMoves(const Gameplay::PlayedLevel& level) const override;
    std::shared_ptr<const Gameplay::IDeadEndTable>
    KnownDeadEnds(const Gameplay::PlayedLevel& level) const override;

    // The analysis of a finished search.
    static Gameplay::LevelAnalysis ToAnalysis(const SearchResult& result);

private:
    std::int64_t m_StateLimit;
    std::span<const LevelFacts> m_Facts;
};

} // namespace Ostrin::Glidepot::Solver
