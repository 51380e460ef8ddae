// The remote configuration clients' way back to the main thread. Work finished on a worker thread is
// posted through it to the runtime's main-thread queue; once the runtime's RemoteConfigService has closed
// it (the runtime is being torn down), posts are dropped instead of reaching a queue that is going away.
// Shared by the service and every client it serves; safe to use from any thread.
#pragma once

#include "engine/core/main_thread_queue.h"

#include <functional>
#include <mutex>

namespace Engine
{

class RemoteConfigMainThread
{
public:
    explicit RemoteConfigMainThread(MainThreadQueue& queue) : m_Queue(&queue) {}

    // False when the link is closed and the work was dropped.
    bool Post(std::function<void()> work)
    {
        std::lock_guard lock(m_Mutex);
        if (m_Queue == nullptr)
            return false;
        m_Queue->Post(std::move(work));
        return true;
    }

    void Close()
    {
        std::lock_guard lock(m_Mutex);
        m_Queue = nullptr;
    }

private:
    std::mutex m_Mutex;
    MainThreadQueue* m_Queue;
};

} // namespace Engine
