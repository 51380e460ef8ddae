#include "solver/dead_end_pass.h"

#include <algorithm>

namespace Ostrin::Glidepot::Solver
{

namespace
{
// Sweeps always made before the slides may be turned round: the first ones settle little while what is
// known to win spreads out from the won positions.
constexpr std::int32_t FirstSweeps = 3;
// After those, a sweep that settles less than 1 in SweepShare of the open positions is the last.
constexpr std::size_t SweepShare = 4;
// The stages that go through every position look at the clock once every Chunk of them.
constexpr std::size_t Chunk = 16;
} // namespace

DeadEndPass::Stage DeadEndPass::AfterSweep(bool back)
{
    const std::size_t before = m_High - m_Low, settled = before - m_Kept;
    if (back)
        m_Low = m_High - m_Kept;
    else
        m_High = m_Low + m_Kept;
    m_At = m_Kept = 0;
    ++m_Sweeps;
    // A sweep that settles nothing has reached the end: no open position has a slide to one that wins.
    if (m_Low == m_High || settled == 0)
        return Stage::Done;
    if (m_Sweeps >= FirstSweeps && settled * SweepShare < before)
    {
        m_FromBegin.ResizeUnset(m_CanWin.size() + 2);
        return Stage::Zero;
    }
    return Stage::Sweep;
}

bool DeadEndPass::Step(SliceClock& clock)
{
    for (;;)
        switch (m_Stage)
        {
        case Stage::List:
            // The positions that have not won, deepest first (m_At counts down from the last one).
            for (; m_At > 0; --m_At)
            {
                if (m_At % Chunk == 0 && clock.Over())
                    return false;
                if (!m_CanWin[m_At - 1])
                    m_Open.push_back(static_cast<std::uint32_t>(m_At - 1));
            }
            m_High = m_Open.size();
            m_Stage = m_Open.empty() ? Stage::Done : Stage::Sweep;
            break;
        case Stage::Sweep:
        {
            // Every other sweep runs the other way (reading from the back, keeping at the back), so what
            // is known to win spreads both ways through the numbering. A position is settled when one of
            // its slides leads to a position that can win.
            const bool back = m_Sweeps % 2 == 1;
            const std::size_t low = m_Low, high = m_High, open = high - low;
            const auto begin = m_Slides.Begin.View();
            const auto to = m_Slides.To.View();
            const auto list = m_Open.View();
            std::uint8_t* const canWin = m_CanWin.data();
            std::size_t at = m_At, kept = m_Kept;
            std::int64_t read = 0;
            bool over = false;
            for (; at < open; ++at)
            {
                if (clock.Over())
                {
                    over = true;
                    break;
                }
                const std::uint32_t position = list[back ? high - 1 - at : low + at];
                const bool wins = to.AnyOf(begin[position], begin[position + 1],
                                           [&](std::uint32_t next)
                                           {
                                               ++read;
                                               return canWin[next] != 0;
                                           });
                if (wins)
                    canWin[position] = 1;
                else
                    list[back ? high - 1 - kept++ : low + kept++] = position;
            }
            m_At = at;
            m_Kept = kept;
            m_Read += read;
            if (over)
                return false;
            m_Stage = AfterSweep(back);
            break;
        }
        case Stage::Zero:
            for (; m_At < m_FromBegin.size(); ++m_At)
            {
                if (m_At % Chunk == 0 && clock.Over())
                    return false;
                m_FromBegin[m_At] = 0;
            }
            m_At = 0;
            m_Stage = Stage::Count;
            break;
        case Stage::Count:
            // Counts the slides between open positions per target; an open position with a slide out of
            // the open set can win and seeds the backward search (marked once the lists are filled).
            for (; m_Low + m_At < m_High; ++m_At)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t position = m_Open[m_Low + m_At];
                bool seed = false;
                m_Slides.To.View().AnyOf(m_Slides.Begin[position], m_Slides.Begin[position + 1],
                                         [&](std::uint32_t to)
                                         {
                                             ++m_Read;
                                             if (m_CanWin[to])
                                                 seed = true;
                                             else
                                                 ++m_FromBegin[to + 2];
                                             return false;
                                         });
                if (seed)
                    m_Queue.push_back(position);
            }
            m_At = 2;
            m_Stage = Stage::Sum;
            break;
        case Stage::Sum:
            for (; m_At < m_FromBegin.size(); ++m_At)
            {
                if (m_At % Chunk == 0 && clock.Over())
                    return false;
                m_FromBegin[m_At] += m_FromBegin[m_At - 1];
            }
            m_From.ResizeUnset(m_FromBegin.back());
            m_At = 0;
            m_Stage = Stage::Fill;
            break;
        case Stage::Fill:
            // m_FromBegin[to + 1] is the next free place of `to`'s list; once filled it is where the next
            // position's list begins, so m_FromBegin[to] .. m_FromBegin[to + 1] is `to`'s list.
            for (; m_Low + m_At < m_High; ++m_At)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t position = m_Open[m_Low + m_At];
                m_Slides.To.View().AnyOf(m_Slides.Begin[position], m_Slides.Begin[position + 1],
                                         [&](std::uint32_t to)
                                         {
                                             if (!m_CanWin[to])
                                                 m_From[m_FromBegin[to + 1]++] = position;
                                             return false;
                                         });
            }
            for (std::size_t q = 0; q < m_Queue.size(); ++q)
                m_CanWin[m_Queue[q]] = 1;
            m_Stage = Stage::Backward;
            break;
        case Stage::Backward:
            for (; m_QueueHead < m_Queue.size(); ++m_QueueHead)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t to = m_Queue[m_QueueHead];
                for (std::uint32_t e = m_FromBegin[to]; e < m_FromBegin[to + 1]; ++e)
                {
                    ++m_Read;
                    const std::uint32_t from = m_From[e];
                    if (m_CanWin[from])
                        continue;
                    m_CanWin[from] = 1;
                    m_Queue.push_back(from);
                }
            }
            m_Stage = Stage::Done;
            break;
        case Stage::Done:
            return true;
        }
}

std::size_t DeadEndPass::MemoryBytes() const
{
    return m_CanWin.capacity() + (m_Slides.Begin.capacity() + m_Slides.To.capacity() + m_Open.capacity() +
                                  m_FromBegin.capacity() + m_From.capacity() + m_Queue.capacity()) *
                                     sizeof(std::uint32_t);
}

} // namespace Ostrin::Glidepot::Solver
