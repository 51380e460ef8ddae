// A level turned into what the search needs: the floor as a dense grid of SlideCell values (with a wall
// margin all round, so a slide always ends inside the grid), the floor cells numbered 0..FloorCount-1,
// the balls in colour groups, and the targets by floor cell.
//
// A position is the floor number of every ball, in group order and ascending within each group, packed
// into an integer of CellBits bits per ball (balls of one colour are interchangeable, so sorting them
// makes equal positions equal keys). Slides are the game's ScanSlide over the grid, with the other balls
// marked Taken.
#pragma once

#include "game/common/e_direction.h"
#include "game/common/location.h"
#include "game/data/level_data.h"
#include "game/gameplay/slide_rule.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

inline constexpr EDirection SlideDirections[4] = {EDirection::Forward, EDirection::Right, EDirection::Back,
                                                  EDirection::Left};

class SolverBoard
{
public:
    // Largest dense grid (cells of the bounding box with its margin) the solver builds.
    static constexpr std::int64_t MaxGridCells = std::int64_t(1) << 22;

    explicit SolverBoard(const Data::LevelData& level);

    // Why the level cannot be searched (too big, two balls on a cell, ...); empty when it can.
    const std::string& Problem() const { return m_Problem; }
    // Total bits of a packed position; the search picks its key type by it.
    std::int32_t KeyBits() const { return BallCount() * m_CellBits; }

    std::int32_t BallCount() const { return static_cast<std::int32_t>(m_GroupOfBall.size()); }
    std::int32_t FloorCount() const { return static_cast<std::int32_t>(m_FloorDense.size()); }
    std::int32_t CellBits() const { return m_CellBits; }
    const Location& FloorCell(std::int32_t floor) const
    {
        return m_FloorCells[static_cast<std::size_t>(floor)];
    }
    // The floor number of a cell, or -1 off the floor.
    std::int32_t FloorAt(const Location& cell) const;
    // The colour id of the balls in a key slot.
    std::int32_t ColourOfSlot(std::int32_t slot) const
    {
        return m_GroupColour[static_cast<std::size_t>(m_GroupOfBall[static_cast<std::size_t>(slot)])];
    }
    // Start positions in key order (group order, ascending within a group).
    const std::vector<std::int32_t>& StartBalls() const { return m_StartBalls; }
    // A win needs at least one target held; false when some target can never be held (no ball of its
    // colour, or two colours asked of one cell).
    bool Winnable() const { return m_Winnable; }
    std::int32_t TargetCount() const { return m_TargetCount; }
    // Whether the ball in key slot `slot` standing on floor cell `floor` holds a target of its colour.
    bool Holds(std::int32_t slot, std::int32_t floor) const
    {
        return m_TargetGroup[static_cast<std::size_t>(floor)] ==
               m_GroupOfBall[static_cast<std::size_t>(slot)];
    }
    // Whether a position (floor numbers in key order) holds every target.
    bool IsWon(const std::int32_t* balls) const;
    // Puts the changed slot back in order within its colour group.
    void Resort(std::int32_t* balls, std::int32_t slot) const;

    template <class Key>
    Key Pack(const std::int32_t* balls) const
    {
        Key key = 0;
        for (std::int32_t i = BallCount() - 1; i >= 0; --i)
            key = (key << m_CellBits) | static_cast<Key>(balls[i]);
        return key;
    }
    template <class Key>
    void Unpack(Key key, std::int32_t* balls) const
    {
        const Key mask = (Key(1) << m_CellBits) - 1;
        for (std::int32_t i = 0; i < BallCount(); ++i, key >>= m_CellBits)
            balls[i] = static_cast<std::int32_t>(key & mask);
    }

    // Marks the balls of a position on the grid as Taken, and clears them again.
    void Place(const std::int32_t* balls);
    void Lift(const std::int32_t* balls);
    void SetCell(std::int32_t floor, Gameplay::SlideCell state)
    {
        m_Grid[static_cast<std::size_t>(m_FloorDense[static_cast<std::size_t>(floor)])] =
            static_cast<std::uint8_t>(state);
    }
    // Where the ball on floor cell `floor` stops sliding in `direction` over the grid as it is marked now;
    // -1 when it cannot leave its cell.
    std::int32_t Slide(std::int32_t floor, EDirection direction) const
    {
        const auto cellAt = [this](const Location& cell)
        {
            const std::uint32_t x = static_cast<std::uint32_t>(cell.X - m_OriginX);
            const std::uint32_t y = static_cast<std::uint32_t>(cell.Y - m_OriginY);
            if (x >= m_Width || y >= m_Height)
                return Gameplay::SlideCell::Missing;
            return static_cast<Gameplay::SlideCell>(m_Grid[y * m_Width + x]);
        };
        const Gameplay::SlideResult r = Gameplay::ScanSlide(FloorCell(floor), direction, cellAt);
        if (!r.CanMove())
            return -1;
        return m_DenseToFloor[static_cast<std::size_t>(DenseIndex(r.Destination))];
    }
    // Every slide of a position (floor numbers in key order, packed as `key`), in key-slot order and
    // SlideDirections order within a slot: emit(slot, to, nextKey) with the floor cell the ball stops on
    // and the key of the position after it. The stops are Slide's with the position placed, found from
    // the balls and not the grid: each ball's run on the empty floor (ScanSlide's, cap included), cut
    // short in front of the nearest other ball standing on it.
    template <class Key, class Emit>
    void ForEachSlide(const std::int32_t* balls, Key key, Emit&& emit) const
    {
        const std::int32_t count = BallCount();
        const std::int32_t* floorX = m_FloorX.data();
        const std::int32_t* floorY = m_FloorY.data();
        for (std::int32_t s = 0; s < count; ++s)
        {
            const auto from = static_cast<std::size_t>(balls[s]);
            const std::int32_t x = floorX[from], y = floorY[from];
            // Cells crossed in each of SlideDirections: Forward (+Y), Right (+X), Back (-Y), Left (-X).
            std::int32_t crossed[4] = {m_Run[from * 4], m_Run[from * 4 + 1], m_Run[from * 4 + 2],
                                       m_Run[from * 4 + 3]};
            for (std::int32_t t = 0; t < count; ++t)
            {
                const auto other = static_cast<std::size_t>(balls[t]);
                const std::int32_t dx = floorX[other] - x, dy = floorY[other] - y;
                if (dx == 0 && dy > 0)
                    crossed[0] = std::min(crossed[0], dy - 1);
                else if (dx == 0 && dy < 0)
                    crossed[2] = std::min(crossed[2], -dy - 1);
                else if (dy == 0 && dx > 0)
                    crossed[1] = std::min(crossed[1], dx - 1);
                else if (dy == 0 && dx < 0)
                    crossed[3] = std::min(crossed[3], -dx - 1);
            }
            for (std::int32_t d = 0; d < 4; ++d)
            {
                if (crossed[d] == 0)
                    continue;
                const std::int32_t to = m_DenseToFloor[static_cast<std::size_t>(m_FloorDense[from] +
                                                                                crossed[d] * m_DenseStep[d])];
                emit(s, to, Moved(key, balls, s, to));
            }
        }
    }
    // The key of a position after the ball in key slot `slot` moved to floor cell `to`: its colour
    // group's part of the key packed again in ascending order, the rest as it was.
    template <class Key>
    Key Moved(Key key, const std::int32_t* balls, std::int32_t slot, std::int32_t to) const
    {
        const auto s = static_cast<std::size_t>(slot);
        const std::int32_t begin = m_GroupBegin[s], end = m_GroupEnd[s];
        const Key cellMask = (Key(1) << m_CellBits) - 1;
        if (end - begin == 1)
        {
            const std::int32_t shift = slot * m_CellBits;
            return (key & ~(cellMask << shift)) | (static_cast<Key>(to) << shift);
        }
        Key group = 0;
        std::int32_t shift = 0;
        bool placed = false;
        for (std::int32_t t = begin; t < end; ++t)
        {
            if (t == slot)
                continue;
            if (!placed && to < balls[t])
            {
                group |= static_cast<Key>(to) << shift;
                shift += m_CellBits;
                placed = true;
            }
            group |= static_cast<Key>(balls[t]) << shift;
            shift += m_CellBits;
        }
        if (!placed)
            group |= static_cast<Key>(to) << shift;
        const std::int32_t low = begin * m_CellBits, bits = (end - begin) * m_CellBits;
        const Key groupMask =
            (bits >= static_cast<std::int32_t>(sizeof(Key) * 8) ? ~Key(0) : (Key(1) << bits) - 1) << low;
        return (key & ~groupMask) | (group << low);
    }
    // The state of a grid cell as marked now (Missing off the grid).
    Gameplay::SlideCell CellState(const Location& cell) const;

private:
    std::int64_t DenseIndex(const Location& cell) const
    {
        return std::int64_t(cell.Y - m_OriginY) * m_Width + (cell.X - m_OriginX);
    }

    std::string m_Problem;
    std::int32_t m_OriginX = 0, m_OriginY = 0;
    std::uint32_t m_Width = 0, m_Height = 0;
    std::vector<std::uint8_t> m_Grid;             // SlideCell by dense index
    std::vector<std::int32_t> m_DenseToFloor;     // -1 off the floor
    std::vector<std::int32_t> m_FloorDense;       // dense index by floor number
    std::vector<Location> m_FloorCells;           // cell by floor number
    std::vector<std::int32_t> m_FloorX, m_FloorY; // grid coordinates by floor number
    std::vector<std::int32_t> m_Run;         // cells crossed on the empty floor, by floor * 4 + direction
    std::int32_t m_DenseStep[4] = {};        // dense index step by direction
    std::vector<std::int32_t> m_TargetGroup; // colour group of the target on a floor cell, -1 for none
    std::vector<std::int32_t> m_GroupColour; // colour id by group
    std::vector<std::int32_t> m_GroupOfBall; // colour group by key slot
    std::vector<std::int32_t> m_GroupBegin;  // first slot of the slot's group, by key slot
    std::vector<std::int32_t> m_GroupEnd;    // one past the last slot of the slot's group, by key slot
    std::vector<std::int32_t> m_StartBalls;
    std::int32_t m_CellBits = 1;
    std::int32_t m_TargetCount = 0;
    bool m_Winnable = true;
};

} // namespace Ostrin::Glidepot::Solver
