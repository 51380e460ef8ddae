// The runtime's level analyser, if the frontend gave it one. The solver implements ILevelAnalyzer above
// the game; glidepot-cli and the desktop and web frontends register it when they make their runtime, and
// game code (the editor's verdict, the hint, the dead-end restart) asks through here. Tests and runtimes
// without one get null and carry on without the answer.
//
// The frontend also says how a LevelAnalysisTask runs its job: on a worker thread (desktop), in slices of
// the frame's budget on the main thread (the single-threaded web page), or to the end in the first poll
// (the headless CLI and tests, where a trace must not depend on the clock).
#pragma once

#include "engine/core/runtime.h"
#include "game/gameplay/i_level_analyzer.h"

#include <memory>

namespace Ostrin::Glidepot::Gameplay
{

enum class AnalysisRunMode
{
    Inline, // the first Poll runs the job to its end
    Sliced, // each Poll runs a slice of at most LevelAnalysisTask::SliceBudget
    Worker, // a thread runs the job; Poll only looks whether it finished
};

class LevelAnalysisService : public Engine::RuntimeService
{
public:
    explicit LevelAnalysisService(Engine::Runtime&) {}

    static LevelAnalysisService& Of(Engine::Runtime& runtime)
    {
        return runtime.Service<LevelAnalysisService>();
    }
    // The analyser of the current runtime; null without a runtime or when none was registered.
    static ILevelAnalyzer* Current()
    {
        Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
        return runtime ? Of(*runtime).Analyzer() : nullptr;
    }

    ILevelAnalyzer* Analyzer() const { return m_Analyzer.get(); }
    // Null takes the analyser away again.
    void SetAnalyzer(std::shared_ptr<ILevelAnalyzer> analyzer) { m_Analyzer = std::move(analyzer); }
    // The analyser shared, for a task that keeps it alive while its job runs.
    const std::shared_ptr<ILevelAnalyzer>& SharedAnalyzer() const { return m_Analyzer; }

    AnalysisRunMode RunMode() const { return m_RunMode; }
    void SetRunMode(AnalysisRunMode mode) { m_RunMode = mode; }

private:
    std::shared_ptr<ILevelAnalyzer> m_Analyzer;
    AnalysisRunMode m_RunMode = AnalysisRunMode::Inline;
};

} // namespace Ostrin::Glidepot::Gameplay
