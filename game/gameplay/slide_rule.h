// How a ball slides: the one rule shared by the ball, the solver and the tests.
//
// From its cell the ball looks one cell ahead in its direction. A missing cell or a cell that holds
// another ball stops it before it starts. Otherwise it crosses cell after cell until the next cell is
// missing, holds another ball, or it has crossed MaxSlideCells cells. The timing of a slide covers
// FieldsCount cells: the crossed cells, plus the blocking ball's cell when the slide ends against a ball.
#pragma once

#include "game/common/extensions.h"

#include <cstdint>

namespace Ostrin::Glidepot::Gameplay
{

inline constexpr std::int32_t MaxSlideCells = 100;

enum class SlideCell
{
    Missing, // no floor cell: a wall
    Free,    // a floor cell the ball may enter
    Taken,   // a floor cell holding another ball
};

struct SlideResult
{
    std::int32_t Crossed = 0;     // cells entered; 0 when the ball cannot leave its cell
    std::int32_t FieldsCount = 0; // Crossed, plus one when the slide ended against a ball
    Location Destination;         // the last cell entered (the start cell when Crossed is 0)
    bool AgainstBall = false;     // the slide ended in front of another ball
    Location BlockingCell;        // that ball's cell, when AgainstBall

    bool CanMove() const { return Crossed > 0; }
};

// cellAt(const Location&) -> SlideCell; onCross(const Location&, std::int32_t k) is called for the k-th
// crossed cell (k from 1), in order.
template <class CellAt, class OnCross>
SlideResult ScanSlide(const Location& start, EDirection direction, CellAt&& cellAt, OnCross&& onCross)
{
    SlideResult result;
    result.Destination = start.Clone();
    Location cell = Extensions::MoveTo(start, direction);
    SlideCell state = cellAt(cell);
    if (state != SlideCell::Free)
        return result; // the first cell is a wall, missing or taken alike
    while (state != SlideCell::Missing && result.Crossed < MaxSlideCells)
    {
        ++result.FieldsCount;
        if (state == SlideCell::Taken)
        {
            result.AgainstBall = true;
            result.BlockingCell = cell;
            break;
        }
        ++result.Crossed;
        result.Destination = cell;
        onCross(static_cast<const Location&>(cell), result.Crossed);
        cell = Extensions::MoveTo(cell, direction);
        state = cellAt(cell);
    }
    return result;
}

template <class CellAt>
SlideResult ScanSlide(const Location& start, EDirection direction, CellAt&& cellAt)
{
    return ScanSlide(start, direction, cellAt, [](const Location&, std::int32_t) {});
}

} // namespace Ostrin::Glidepot::Gameplay
