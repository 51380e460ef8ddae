/*
 * Holds delayed calls in an unsorted list until Poll takes out the due ones, sorts them and runs
 * them. The mutex guards the list, the sequence counter and the last poll time. It is released
 * before the calls run, so a call may itself Post.
 */
#include "engine/clients/common/client_timer_queue.h"

#include "engine/core/runtime.h"

#include <algorithm>

namespace Engine
{

double ClientTimerQueue::Now() const
{
    // Only the main thread may look at the runtime's clock; other threads use the last poll's time.
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && runtime->MainThread().IsMainThread())
        return runtime->GetTime().UnscaledTime;
    std::lock_guard lock(m_Mutex);
    return m_LastPoll;
}

void ClientTimerQueue::Post(double delaySeconds, std::function<void()> call)
{
    // Now may take the mutex itself, so it has to run before the lock below; std::mutex is not
    // recursive. A negative delay counts as zero.
    const double due = Now() + std::max(0.0, delaySeconds);
    std::lock_guard lock(m_Mutex);
    m_Entries.push_back({due, m_NextSequence++, std::move(call)});
}

void ClientTimerQueue::Poll(double now)
{
    std::vector<Entry> due;
    {
        std::lock_guard lock(m_Mutex);
        m_LastPoll = now;
        // Waiting entries go to the front and due ones to the back. The 1e-9 tolerance accepts a
        // due time that rounding put just past now: at now = 2.0, a call due at 2.0000000005 runs.
        auto split = std::stable_partition(m_Entries.begin(), m_Entries.end(),
                                           [now](const Entry& e) { return e.Due > now + 1e-9; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(m_Entries.end()));
        m_Entries.erase(split, m_Entries.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b)
              { return a.Due != b.Due ? a.Due < b.Due : a.Sequence < b.Sequence; });
    for (Entry& e : due)
        e.Call();
}

std::size_t ClientTimerQueue::PendingCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Entries.size();
}

double ClientTimerQueue::NextDueTime() const
{
    std::lock_guard lock(m_Mutex);
    double next = -1.0;
    for (const Entry& e : m_Entries)
        if (next < 0.0 || e.Due < next)
            next = e.Due;
    return next;
}

} // namespace Engine
