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
    std::vector<std::uint8_t> m_Grid;         // SlideCell by dense index
    std::vector<std::int32_t> m_DenseToFloor; // -1 off the floor
    std::vector<std::int32_t> m_FloorDense;   // dense index by floor number
    std::vector<Location> m_FloorCells;       // cell by floor number
    std::vector<std::int32_t> m_TargetGroup;  // colour group of the target on a floor cell, -1 for none
    std::vector<std::int32_t> m_GroupColour;  // colour id by group
    std::vector<std::int32_t> m_GroupOfBall;  // colour group by key slot
    std::vector<std::int32_t> m_GroupBegin;   // first slot of the slot's group, by key slot
    std::vector<std::int32_t> m_GroupEnd;     // one past the last slot of the slot's group, by key slot
    std::vector<std::int32_t> m_StartBalls;
    std::int32_t m_CellBits = 1;
    std::int32_t m_TargetCount = 0;
    bool m_Winnable = true;
};

} // namespace Ostrin::Glidepot::Solver
