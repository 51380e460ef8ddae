/*
 * Runs one level analysis at a time and lets the caller poll for its end. Start drops any earlier
 * job before creating the new one, and Poll then advances it or checks on it according to the run
 * mode. Cancel stops the job and waits for its thread, leaving the task ready for another Start.
 */
#include "game/gameplay/level_analysis_task.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"

#include <system_error>

namespace Ostrin::Glidepot::Gameplay
{

bool LevelAnalysisTask::Start(const Data::LevelData& position, AnalysisQuestion question)
{
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    if (!runtime)
    {
        // Even a failed start discards the previous job, so its result cannot pass for the new
        // position's.
        Cancel();
        return false;
    }
    const LevelAnalysisService& service = LevelAnalysisService::Of(*runtime);
    return Start(service.SharedAnalyzer(), service.RunMode(), position, question);
}

bool LevelAnalysisTask::Start(std::shared_ptr<ILevelAnalyzer> analyzer, AnalysisRunMode mode,
                              const Data::LevelData& position, AnalysisQuestion question)
{
    Cancel();
    if (!analyzer)
        return false;
    m_Analyzer = std::move(analyzer);
    m_Job = m_Analyzer->StartAnalysis(position, question);
    m_Mode = mode;
    if (!m_Job)
        return false;
    if (m_Mode == AnalysisRunMode::Worker)
    {
        m_WorkerDone = false;
        try
        {
            // The thread holds bare pointers to the job and to this task's flag, so both must stay
            // in place until it is joined.
            m_Worker = std::thread(
                [job = m_Job.get(), done = &m_WorkerDone]
                {
                    while (!job->Cancelled() && !job->Step(std::chrono::seconds(1)))
                    {
                    }
                    // Set after a cancelled run too. The release pairs with the acquire in Poll,
                    // making the job's writes visible to the polling thread.
                    done->store(true, std::memory_order_release);
                });
        }
        catch (const std::system_error& e)
        {
            // No thread to be had: the job runs in slices on this thread instead.
            Engine::Log::Warning(std::string("LevelAnalysisTask: no worker thread (") + e.what() +
                                 "), running in slices");
            m_Mode = AnalysisRunMode::Sliced;
        }
    }
    return true;
}

bool LevelAnalysisTask::Poll()
{
    if (!m_Job || m_Ready)
        return m_Ready;
    switch (m_Mode)
    {
    case AnalysisRunMode::Inline:
        while (!m_Job->Cancelled() && !m_Job->Step(std::chrono::seconds(1)))
        {
        }
        m_Ready = !m_Job->Cancelled();
        break;
    case AnalysisRunMode::Sliced:
        // No separate check for cancelling is needed, since a cancelled job's Step answers false.
        m_Ready = m_Job->Step(SliceBudget);
        break;
    case AnalysisRunMode::Worker:
        if (m_WorkerDone.load(std::memory_order_acquire))
        {
            m_Worker.join();
            m_Ready = !m_Job->Cancelled();
        }
        break;
    }
    return m_Ready;
}

void LevelAnalysisTask::Cancel()
{
    if (m_Job)
        m_Job->Cancel();
    // Joining comes after the cancel request, or it would wait for the whole search, and before
    // the reset, because the thread still uses the job.
    if (m_Worker.joinable())
        m_Worker.join();
    m_Job.reset();
    m_Analyzer.reset();
    m_Ready = false;
}

} // namespace Ostrin::Glidepot::Gameplay
