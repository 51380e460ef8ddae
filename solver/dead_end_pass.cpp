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
} // namespace

DeadEndPass::DeadEndPass(std::vector<std::uint8_t> canWin, KeptSlides slides)
    : m_CanWin(std::move(canWin)), m_Slides(std::move(slides))
{
    for (auto i = static_cast<std::uint32_t>(m_CanWin.size()); i-- > 0;)
        if (!m_CanWin[i])
            m_Open.push_back(i);
    if (m_Open.empty())
        Finish();
}

bool DeadEndPass::LeadsToWin(std::uint32_t position)
{
    const std::uint32_t end = m_Slides.Begin[position + 1];
    for (std::uint32_t e = m_Slides.Begin[position]; e < end; ++e)
    {
        ++m_Read;
        if (m_CanWin[m_Slides.To[e]])
            return true;
    }
    return false;
}

DeadEndPass::Stage DeadEndPass::AfterSweep()
{
    const std::size_t before = m_Open.size(), settled = before - m_Kept;
    m_Open.resize(m_Kept);
    m_At = m_Kept = 0;
    ++m_Sweeps;
    // A sweep that settles nothing has reached the end: no open position has a slide to one that wins.
    if (m_Open.empty() || settled == 0)
        return Stage::Done;
    if (m_Sweeps >= FirstSweeps && settled * SweepShare < before)
    {
        m_FromBegin.assign(m_CanWin.size() + 2, 0);
        return Stage::Count;
    }
    return Stage::Sweep;
}

bool DeadEndPass::Step(SliceClock& clock)
{
    for (;;)
        switch (m_Stage)
        {
        case Stage::Sweep:
        {
            // Every other sweep runs the other way (reading from the back, keeping at the back), so what
            // is known to win spreads both ways through the numbering.
            const bool back = m_Sweeps % 2 == 1;
            const std::size_t open = m_Open.size();
            for (; m_At < open; ++m_At)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t position = m_Open[back ? open - 1 - m_At : m_At];
                if (LeadsToWin(position))
                    m_CanWin[position] = 1;
                else
                    m_Open[back ? open - 1 - m_Kept++ : m_Kept++] = position;
            }
            if (back)
                std::copy(m_Open.end() - static_cast<std::ptrdiff_t>(m_Kept), m_Open.end(), m_Open.begin());
            m_Stage = AfterSweep();
            break;
        }
        case Stage::Count:
            // Counts the slides between open positions per target; an open position with a slide out of
            // the open set can win and seeds the backward search (marked once the lists are filled).
            for (; m_At < m_Open.size(); ++m_At)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t position = m_Open[m_At];
                bool seed = false;
                for (std::uint32_t e = m_Slides.Begin[position]; e < m_Slides.Begin[position + 1]; ++e)
                {
                    ++m_Read;
                    const std::uint32_t to = m_Slides.To[e];
                    if (m_CanWin[to])
                        seed = true;
                    else
                        ++m_FromBegin[to + 2];
                }
                if (seed)
                    m_Queue.push_back(position);
            }
            for (std::size_t i = 2; i < m_FromBegin.size(); ++i)
                m_FromBegin[i] += m_FromBegin[i - 1];
            m_From.resize(m_FromBegin.back());
            m_At = 0;
            m_Stage = Stage::Fill;
            break;
        case Stage::Fill:
            // m_FromBegin[to + 1] is the next free place of `to`'s list; once filled it is where the next
            // position's list begins, so m_FromBegin[to] .. m_FromBegin[to + 1] is `to`'s list.
            for (; m_At < m_Open.size(); ++m_At)
            {
                if (clock.Over())
                    return false;
                const std::uint32_t position = m_Open[m_At];
                for (std::uint32_t e = m_Slides.Begin[position]; e < m_Slides.Begin[position + 1]; ++e)
                    if (const std::uint32_t to = m_Slides.To[e]; !m_CanWin[to])
                        m_From[m_FromBegin[to + 1]++] = position;
            }
            for (const std::uint32_t seed : m_Queue)
                m_CanWin[seed] = 1;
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
            Finish();
            return true;
        }
}

void DeadEndPass::Finish()
{
    m_Stage = Stage::Done;
    m_Slides = KeptSlides();
    std::vector<std::uint32_t>().swap(m_Open);
    std::vector<std::uint32_t>().swap(m_FromBegin);
    std::vector<std::uint32_t>().swap(m_From);
    std::vector<std::uint32_t>().swap(m_Queue);
}

std::size_t DeadEndPass::MemoryBytes() const
{
    return m_CanWin.capacity() + (m_Slides.Begin.capacity() + m_Slides.To.capacity() + m_Open.capacity() +
                                  m_FromBegin.capacity() + m_From.capacity() + m_Queue.capacity()) *
                                     sizeof(std::uint32_t);
}

} // namespace Ostrin::Glidepot::Solver
