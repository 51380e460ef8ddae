/*
 * Turns a level into lookup tables for a search: a walled grid, numbered floor cells, the run of a
 * ball from each cell, and balls and targets by colour group. The constructor builds them in an
 * order where each step reads the one before, and apart from the marks on the grid they then stay
 * fixed. Place and Lift change those marks, which CellState reads, while IsWon and Resort work on
 * a caller's array of floor numbers in key order.
 */
#include "solver/solver_board.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <utility>

namespace Ostrin::Glidepot::Solver
{

using Gameplay::SlideCell;

// Can return early with a problem text or, for a level without cells, with m_Winnable false; the
// tables after that point stay empty, so Problem() has to be checked before searching.
SolverBoard::SolverBoard(const Data::LevelData& level)
{
    // The floor the map builder makes: the file's cells, and the cells of balls and targets beside them.
    std::set<std::pair<std::int32_t, std::int32_t>> cells;
    for (const auto& f : level.Fields)
        cells.emplace(f.Y, f.X);
    for (const auto& p : level.Players)
        cells.emplace(p.Y, p.X);
    for (const auto& t : level.PlayerTargets)
        cells.emplace(t.Y, t.X);
    if (cells.empty())
    {
        m_Winnable = false;
        return;
    }
    std::int64_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const auto& [y, x] : cells)
    {
        minX = std::min<std::int64_t>(minX, x);
        maxX = std::max<std::int64_t>(maxX, x);
        minY = std::min<std::int64_t>(minY, y);
        maxY = std::max<std::int64_t>(maxY, y);
    }
    // One wall cell of margin on every side; a board at the ends of the 32-bit range has no room for it.
    const std::int64_t width = maxX - minX + 3, height = maxY - minY + 3;
    if (minX - 1 < INT32_MIN || maxX + 1 > INT32_MAX || minY - 1 < INT32_MIN || maxY + 1 > INT32_MAX ||
        width * height > MaxGridCells)
    {
        m_Problem = "the board spans " + std::to_string(maxX - minX + 1) + "x" +
                    std::to_string(maxY - minY + 1) + " cells, more than the solver takes";
        return;
    }
    // The origin is the margin's corner, so floor coordinates in the grid start at 1: with minX 0
    // the origin is -1 and x 0 lands in column 1.
    m_OriginX = static_cast<std::int32_t>(minX - 1);
    m_OriginY = static_cast<std::int32_t>(minY - 1);
    m_Width = static_cast<std::uint32_t>(width);
    m_Height = static_cast<std::uint32_t>(height);
    m_Grid.assign(static_cast<std::size_t>(width * height), static_cast<std::uint8_t>(SlideCell::Missing));
    m_DenseToFloor.assign(m_Grid.size(), -1);
    for (const auto& [y, x] : cells)
    {
        const Location cell(x, y);
        const auto dense = static_cast<std::size_t>(DenseIndex(cell));
        m_Grid[dense] = static_cast<std::uint8_t>(SlideCell::Free);
        // FloorCount() is the size of m_FloorDense, so the number must be read before the push
        // below.
        m_DenseToFloor[dense] = FloorCount();
        m_FloorDense.push_back(static_cast<std::int32_t>(dense));
        m_FloorCells.push_back(cell);
    }
    // Enough bits for the highest floor number: 9 cells need 4 bits (8 is 1000), 8 cells need 3. A
    // single cell would give 0, hence the minimum of 1.
    m_CellBits =
        std::max(1, static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(FloorCount() - 1))));
    for (const Location& cell : m_FloorCells)
    {
        m_FloorX.push_back(cell.X - m_OriginX);
        m_FloorY.push_back(cell.Y - m_OriginY);
    }
    // Signed, so that the steps for Back and Left come out negative; their order must match
    // SlideDirections.
    const auto w = static_cast<std::int32_t>(m_Width);
    const std::int32_t steps[4] = {w, 1, -w, -1};
    std::copy(std::begin(steps), std::end(steps), m_DenseStep);
    // No ball is marked yet, so these runs end only at missing cells or by ScanSlide's own rule;
    // ForEachSlide shortens them for the balls.
    for (std::int32_t floor = 0; floor < FloorCount(); ++floor)
        for (const EDirection d : SlideDirections)
        {
            const Gameplay::SlideResult run = Gameplay::ScanSlide(
                FloorCell(floor), d, [this](const Location& cell) { return CellState(cell); });
            m_Run.push_back(run.Crossed);
        }

    // Colour groups in ascending colour id; key slots follow the groups.
    std::map<std::int32_t, std::vector<std::int32_t>> groups;
    std::set<std::int32_t> occupied;
    for (const auto& p : level.Players)
    {
        const std::int32_t floor = FloorAt(Location(p.X, p.Y));
        if (!occupied.insert(floor).second)
        {
            m_Problem = "two balls stand on cell (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
            return;
        }
        groups[p.Id].push_back(floor);
    }
    std::map<std::int32_t, std::int32_t> groupOfColour;
    // With colour 5 on floors 7 and 2 and colour 3 on floor 4, the slots hold 4, 2, 7, the group
    // begins are 0, 1, 1 and the ends 1, 3, 3.
    for (auto& [colour, floors] : groups)
    {
        const auto group = static_cast<std::int32_t>(groupOfColour.size());
        groupOfColour[colour] = group;
        m_GroupColour.push_back(colour);
        std::sort(floors.begin(), floors.end());
        const auto begin = static_cast<std::int32_t>(m_StartBalls.size());
        const auto end = begin + static_cast<std::int32_t>(floors.size());
        for (const std::int32_t floor : floors)
        {
            m_StartBalls.push_back(floor);
            m_GroupOfBall.push_back(group);
            m_GroupBegin.push_back(begin);
            m_GroupEnd.push_back(end);
        }
    }

    // Targets by cell. Two records of one colour on a cell ask for one ball; of two colours, for the
    // impossible. A colour without a ball can never be held.
    m_TargetGroup.assign(m_FloorCells.size(), -1);
    std::map<std::int32_t, std::int32_t> colourOfTarget;
    for (const auto& t : level.PlayerTargets)
    {
        const std::int32_t floor = FloorAt(Location(t.X, t.Y));
        const auto [it, inserted] = colourOfTarget.emplace(floor, t.Id);
        if (!inserted && it->second != t.Id)
            m_Winnable = false;
        // Looked up with find, as operator[] would add a group for a colour that has no ball.
        const auto group = groupOfColour.find(t.Id);
        if (group == groupOfColour.end())
            m_Winnable = false;
        else if (inserted)
            m_TargetGroup[static_cast<std::size_t>(floor)] = group->second;
    }
    // Counts cells, not records, because one ball holds a cell however many records name it.
    m_TargetCount = static_cast<std::int32_t>(colourOfTarget.size());
}

// Margin cells lie inside the grid but map to -1 as well.
std::int32_t SolverBoard::FloorAt(const Location& cell) const
{
    const std::int64_t x = std::int64_t(cell.X) - m_OriginX, y = std::int64_t(cell.Y) - m_OriginY;
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return -1;
    return m_DenseToFloor[static_cast<std::size_t>(y * m_Width + x)];
}

SlideCell SolverBoard::CellState(const Location& cell) const
{
    const std::int64_t x = std::int64_t(cell.X) - m_OriginX, y = std::int64_t(cell.Y) - m_OriginY;
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return SlideCell::Missing;
    return static_cast<SlideCell>(m_Grid[static_cast<std::size_t>(y * m_Width + x)]);
}

// Balls stand on distinct cells, so the count of held targets can be compared directly. m_Winnable
// is still needed: a cell asked for by two colours keeps the first one's group, and that ball
// would count as holding it.
bool SolverBoard::IsWon(const std::int32_t* balls) const
{
    std::int32_t held = 0;
    for (std::int32_t i = 0; i < BallCount(); ++i)
        held += Holds(i, balls[i]) ? 1 : 0;
    return m_Winnable && held == m_TargetCount;
}

// Expects the rest of the group to be sorted, so at most one of the loops moves anything. If 2, 5,
// 9 becomes 2, 5, 3 at the last slot, 5 shifts up and 3 settles between.
void SolverBoard::Resort(std::int32_t* balls, std::int32_t slot) const
{
    const auto s = static_cast<std::size_t>(slot);
    std::int32_t i = slot;
    const std::int32_t v = balls[i];
    while (i > m_GroupBegin[s] && balls[i - 1] > v)
    {
        balls[i] = balls[i - 1];
        --i;
    }
    while (i + 1 < m_GroupEnd[s] && balls[i + 1] < v)
    {
        balls[i] = balls[i + 1];
        ++i;
    }
    balls[i] = v;
}

void SolverBoard::Place(const std::int32_t* balls)
{
    for (std::int32_t i = 0; i < BallCount(); ++i)
        SetCell(balls[i], SlideCell::Taken);
}

// Needs the same floor numbers that Place was given; if the array changed in between, the old
// cells would stay Taken.
void SolverBoard::Lift(const std::int32_t* balls)
{
    for (std::int32_t i = 0; i < BallCount(); ++i)
        SetCell(balls[i], SlideCell::Free);
}

} // namespace Ostrin::Glidepot::Solver
