/*
 * Answers questions about a level in two ways: by searching a position, and by looking up facts
 * stored for a known level. Searches run either to their end within one call or in slices through
 * a job that the caller steps, and both turn their SearchResult into an analysis through
 * ToAnalysis. The lookups run no search and answer -1 or null when they have nothing to give.
 * Dead-end tables come from either side, built from the keys of a complete search or decoded from
 * the stored facts.
 */
#include "solver/level_analyzer.h"

#include "engine/log/log.h"
#include "solver/dead_end_table.h"
#include "solver/difficulty.h"

namespace Ostrin::Glidepot::Solver
{

namespace
{

SearchOptions OptionsFor(Gameplay::AnalysisQuestion question, std::int64_t limit)
{
    SearchOptions options;
    options.StateLimit = limit;
    // Solve alone does without the whole graph; the keys of dead ends are kept only when a table
    // will be built from them.
    options.WholeGraph = question != Gameplay::AnalysisQuestion::Solve;
    options.KeepDeadEnds = question == Gameplay::AnalysisQuestion::DeadEnds;
    return options;
}

// One search cut into slices. Result holds a default analysis until Step has returned true, and
// MemoryBytes counts the search alone, not the copied position or the result.
class AnalysisJob final : public Gameplay::ILevelAnalysisJob
{
public:
    AnalysisJob(const Data::LevelData& position, Gameplay::AnalysisQuestion question, std::int64_t limit)
        : m_Search(position, OptionsFor(question, limit)), m_Question(question)
    {
        // Only the dead-end table needs the position after the search, so other questions skip the
        // copy.
        if (question == Gameplay::AnalysisQuestion::DeadEnds)
            m_Position = position;
    }

    bool Step(std::chrono::microseconds budget) override
    {
        // The result has already been taken out of m_Search, so a further call must not reach it
        // again.
        if (m_Finished)
            return true;
        if (!m_Search.Step(std::chrono::steady_clock::now() + budget))
            return false;
        SearchResult result = m_Search.TakeResult();
        // Has to come before the keys are moved out below, since ToAnalysis reads the whole
        // result.
        m_Result = LevelAnalyzer::ToAnalysis(result);
        // A search that ended incomplete gets no table, as its keys need not cover every dead end.
        // The position is used as it stands, with a default mirror and 0 where KnownDeadEnds
        // passes the level's mirror and 1.
        if (m_Question == Gameplay::AnalysisQuestion::DeadEnds && result.Complete)
            m_Result.DeadEndTable = std::make_shared<DeadEndTable>(m_Position, std::move(result.DeadEndKeys),
                                                                   Gameplay::BoardMirror{}, 0);
        m_Position = {};
        m_Finished = true;
        return true;
    }
    void Cancel() override { m_Search.Cancel(); }
    bool Cancelled() const override { return m_Search.Cancelled(); }
    const Gameplay::LevelAnalysis& Result() const override { return m_Result; }
    std::size_t MemoryBytes() const override { return m_Search.MemoryBytes(); }

private:
    SearchJob m_Search;
    Gameplay::AnalysisQuestion m_Question;
    Data::LevelData m_Position;
    Gameplay::LevelAnalysis m_Result;
    bool m_Finished = false;
};

} // namespace

Gameplay::LevelAnalysis LevelAnalyzer::ToAnalysis(const SearchResult& result)
{
    Gameplay::LevelAnalysis analysis;
    analysis.Verdict = result.Verdict;
    analysis.Solution = result.Solution;
    // A solvable position with an empty solution gives 0, so -1 keeps the other verdicts apart
    // from one that needs no moves.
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
    // Builds the full analysis and returns just its LevelSolution part.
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

std::unique_ptr<Gameplay::ILevelAnalysisJob> LevelAnalyzer::StartAnalysis(const Data::LevelData& position,
                                                                          Gameplay::AnalysisQuestion question)
{
    return std::make_unique<AnalysisJob>(position, question, m_StateLimit);
}

std::int32_t LevelAnalyzer::KnownMoves(const Gameplay::PlayedLevel& level) const
{
    const LevelFacts* facts = FindFacts(m_Facts, level.Name, level.ContentHash);
    return facts ? facts->Moves : -1;
}

std::shared_ptr<const Gameplay::IDeadEndTable>
LevelAnalyzer::KnownDeadEnds(const Gameplay::PlayedLevel& level) const
{
    const LevelFacts* facts = FindFacts(m_Facts, level.Name, level.ContentHash);
    if (!facts)
        return nullptr;
    std::vector<PositionKey> keys;
    // The decoded keys must match the recorded count: 11 keys against 12 recorded dead ends refuse
    // the whole table. The caller gets null as for an unknown level, but only this case is logged.
    if (!DecodeKeys(facts->DeadEndKeys, keys) || static_cast<std::int64_t>(keys.size()) != facts->DeadEnds)
    {
        Engine::Log::Error("LevelAnalyzer: the dead ends of " + level.Name +
                           " in the pack's table are damaged");
        return nullptr;
    }
    // The board's colour ids are the file's less one.
    return std::make_shared<DeadEndTable>(level.Level, std::move(keys), level.Mirror, 1);
}

} // namespace Ostrin::Glidepot::Solver
