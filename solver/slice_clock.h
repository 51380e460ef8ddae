// When a slice of a search is over: its clock and cancel flag, looked at every CheckEvery calls so the
// loops that ask stay cheap.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Ostrin::Glidepot::Solver
{

class SliceClock
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint32_t CheckEvery = 256;

    void Start(Clock::time_point until, const std::atomic<bool>& cancel)
    {
        m_Until = until;
        m_Cancel = &cancel;
    }

    // Called once per unit of work (a position, a list of slides); true once the slice is over.
    bool Over()
    {
        if (++m_Since < CheckEvery)
            return false;
        return OverNow();
    }

    // For a loop whose every unit is large (a run to sort, a stretch to merge): looks at the clock now.
    bool OverNow()
    {
        m_Since = 0;
        return m_Cancel->load(std::memory_order_relaxed) || Clock::now() >= m_Until;
    }

private:
    Clock::time_point m_Until;
    const std::atomic<bool>* m_Cancel = nullptr;
    std::uint32_t m_Since = 0;
};

} // namespace Ostrin::Glidepot::Solver
