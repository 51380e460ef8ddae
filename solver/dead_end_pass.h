// Which positions of a whole searched graph a win can still be reached from, over the slides the forward
// search kept: a position can win when one of its slides leads to a position that can.
//
// It first sweeps the positions that are not settled yet, deepest first and then the other way round in
// turn, and settles each one that has a slide to a position known to win; a sweep reads the kept slides
// in order, so it is cheap. Sweeps go on while they settle a good share of what is left. The positions
// still open then are mostly dead ends, or a few long ways round; for them the slides between open
// positions are turned round, and a backward search from those with a slide out of the open set settles
// the rest. So the work stays within a few reads of every slide whatever the graph, and the slides are
// turned round only where it pays.
#pragma once

#include "solver/large_block.h"
#include "solver/slice_clock.h"

#include <cstdint>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

// The forward search's slides, position by position: position i's slides lead to To[Begin[i]] ..
// To[Begin[i + 1] - 1].
struct KeptSlides
{
    LargeVector<std::uint32_t> Begin, To;
};

class DeadEndPass
{
public:
    // canWin: 1 for the won positions, 0 for the others; slides: those of every position, and one more
    // Begin entry at the end.
    DeadEndPass(std::vector<std::uint8_t> canWin, KeptSlides slides)
        : m_CanWin(std::move(canWin)), m_Slides(std::move(slides)), m_At(m_CanWin.size())
    {
    }

    // Works until done or until the slice is over; true once done.
    bool Step(SliceClock& clock);
    // Once done: 1 for every position a win can be reached from, 0 for the dead ends.
    const std::vector<std::uint8_t>& CanWin() const { return m_CanWin; }
    // Slides read, over all sweeps and the backward search.
    std::int64_t SlidesRead() const { return m_Read; }
    std::int32_t Sweeps() const { return m_Sweeps; }
    std::size_t MemoryBytes() const;

private:
    enum class Stage
    {
        List,
        Sweep,
        Zero,
        Count,
        Sum,
        Fill,
        Backward,
        Done,
    };

    // After a sweep (the other way round when back): what comes next.
    Stage AfterSweep(bool back);

    std::vector<std::uint8_t> m_CanWin;
    KeptSlides m_Slides;
    // The positions not settled are m_Open[m_Low] .. m_Open[m_High - 1], deepest first; a sweep keeps the
    // ones it cannot settle in that order, at the end it started from.
    LargeVector<std::uint32_t> m_Open;
    std::size_t m_Low = 0, m_High = 0;
    // Where the stage under way is, and how many positions a sweep kept.
    std::size_t m_At = 0, m_Kept = 0;
    // The slides between open positions turned round: the open positions a slide leads to `to` from are
    // m_From[m_FromBegin[to]] .. m_From[m_FromBegin[to + 1] - 1].
    LargeVector<std::uint32_t> m_FromBegin, m_From, m_Queue;
    std::size_t m_QueueHead = 0;
    Stage m_Stage = Stage::List;
    std::int32_t m_Sweeps = 0;
    std::int64_t m_Read = 0;
};

} // namespace Ostrin::Glidepot::Solver
