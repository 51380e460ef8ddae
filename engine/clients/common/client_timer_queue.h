// Deferred calls of a simulated service client: each call is due at a time on the runtime's unscaled clock
// and runs from Poll, on the thread that polls (the main thread, once a frame). Post may be called from any
// thread; calls due at the same time run in the order they were posted. A call posted while Poll runs waits
// for the next Poll, so a chain of zero-delay calls advances one step per frame and can never spin.
//
// Held by std::shared_ptr, so that a callback given to someone else (a presenter, say) can hold a weak
// reference and do nothing once its client is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine
{

class ClientTimerQueue
{
public:
    // The clock used for "now": the live Runtime's unscaled time, else the time of the last Poll.
    double Now() const;

    void Post(double delaySeconds, std::function<void()> call);
    // Runs every call due at or before now.
    void Poll(double now);

    std::size_t PendingCount() const;
    // The due time of the earliest pending call, or a negative number when none is pending.
    double NextDueTime() const;

private:
    struct Entry
    {
        double Due;
        std::uint64_t Sequence;
        std::function<void()> Call;
    };

    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    std::uint64_t m_NextSequence = 0;
    double m_LastPoll = 0.0;
};

} // namespace Engine
