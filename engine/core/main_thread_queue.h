// Work posted from any thread, run on the main thread as one step of the frame (frame step 8).
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine
{

class MainThreadQueue
{
public:
    MainThreadQueue() : m_MainThread(std::this_thread::get_id()) {}

    void Post(std::function<void()> work)
    {
        std::lock_guard lock(m_Mutex);
        m_Work.push_back(std::move(work));
    }

    // Runs what was posted before the call; work posted while draining waits for the next frame.
    void Drain()
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(m_Mutex);
            work.swap(m_Work);
        }
        for (auto& w : work)
            w();
    }

    bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }
    std::thread::id MainThreadId() const { return m_MainThread; }

private:
    std::thread::id m_MainThread;
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Work;
};

} // namespace Engine
