// Runs one level analysis for game code without holding up a frame: Start hands the position to the
// runtime's analyser (LevelAnalysisService), and Poll, once a frame, moves the job on the way the frontend
// chose (a worker thread, slices of at most SliceBudget on the main thread, or all at once headless) and
// answers whether the result is there. A new Start or Cancel drops the job under way; a worker still busy
// with it is told to stop and is waited for (it looks at the flag every few hundred positions).
//
//   LevelAnalysisTask m_Check;
//   m_Check.Start(position, AnalysisQuestion::Analyze);  // on an edit: the older check is cancelled
//   if (m_Check.Poll()) Show(m_Check.Result()->Verdict);  // in Update
#pragma once

#include "game/gameplay/i_level_analyzer.h"
#include "game/gameplay/level_analysis_service.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Ostrin::Glidepot::Gameplay
{

class LevelAnalysisTask
{
public:
    // The most a sliced job takes of one frame.
    static constexpr std::chrono::microseconds SliceBudget{4000};

    LevelAnalysisTask() = default;
    LevelAnalysisTask(const LevelAnalysisTask&) = delete;
    LevelAnalysisTask& operator=(const LevelAnalysisTask&) = delete;
    ~LevelAnalysisTask() { Cancel(); }

    // Starts the question on the current runtime's analyser with its run mode, cancelling any job under
    // way; false (and nothing running) without a runtime or an analyser.
    bool Start(const Data::LevelData& position, AnalysisQuestion question);
    // The same on a given analyser and mode.
    bool Start(std::shared_ptr<ILevelAnalyzer> analyzer, AnalysisRunMode mode,
               const Data::LevelData& position, AnalysisQuestion question);
    // Moves the job on (see the top of the file); true once the result is ready, and from then on until the
    // next Start or Cancel.
    bool Poll();
    // Drops the job under way, if any; Result is null afterwards.
    void Cancel();

    // Started and not yet finished.
    bool Running() const { return m_Job && !m_Ready; }
    // The finished answer, or null.
    const LevelAnalysis* Result() const { return m_Ready ? &m_Job->Result() : nullptr; }

private:
    std::shared_ptr<ILevelAnalyzer> m_Analyzer; // kept alive while its job runs
    std::unique_ptr<ILevelAnalysisJob> m_Job;
    AnalysisRunMode m_Mode = AnalysisRunMode::Inline;
    std::thread m_Worker;
    std::atomic<bool> m_WorkerDone{false};
    bool m_Ready = false;
};

} // namespace Ostrin::Glidepot::Gameplay
