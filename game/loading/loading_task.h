// A service's readiness for the loading sequence. Created and listed by LoadingSceneController and shared
// with the service that registered it; it lives as long as either holds it.
//
// ReportTaskCompleted may be called from any thread; the controller reads IsReady on the main thread once
// a frame. The flag only ever goes from false to true.
#pragma once

#include <atomic>

class LoadingTask
{
public:
    explicit LoadingTask(bool isRequired) : IsRequired(isRequired) {}
    LoadingTask(const LoadingTask&) = delete;
    LoadingTask& operator=(const LoadingTask&) = delete;

    // True: the main scene waits for this task without a time limit. False: at most until the loader
    // settings' MaximumLateLoaderTime.
    bool IsRequired;

    bool IsReady() const { return m_IsReady.load(std::memory_order_acquire); }
    void ReportTaskCompleted();

protected:
    std::atomic<bool> m_IsReady{false};
};
