/*
 * Reduces floors to lists of cells that can be compared directly, and measures them. FloorOf
 * collects a level's cells; Transformed turns, reflects and shifts such a list into a sorted form,
 * so equal shapes become equal vectors. Outline, Overlap and the symmetry test in KindOf rest on
 * that form, and Overlap packs it further into one 64-bit mask per row, so that a shift and a
 * popcount compare a whole row at once. KindOf finds enclosed gaps by flood fill over sets of
 * cells. Nothing is kept between calls.
 */
#include "solver/board_shape.h"

#include <algorithm>
#include <bit>
#include <set>

namespace Ostrin::Glidepot::Solver
{

namespace
{

// Symmetry t: reflected in X when t >= 4, then turned a quarter t times; moved to start at (0, 0).
std::vector<Cell> Transformed(const std::vector<Cell>& cells, std::int32_t t)
{
    std::vector<Cell> out;
    out.reserve(cells.size());
    std::int32_t minX = INT32_MAX, minY = INT32_MAX;
    for (auto [x, y] : cells)
    {
        if (t >= 4)
            x = -x;
        // Each turn takes (x, y) to (y, -x). With t = 5, (2, 1) is first reflected to (-2, 1) and
        // then turned once to (1, 2).
        for (std::int32_t k = 0; k < t % 4; ++k)
        {
            const std::int32_t turned = y;
            y = -x;
            x = turned;
        }
        out.emplace_back(x, y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    for (Cell& c : out)
        c = {c.first - minX, c.second - minY};
    // Turning changes the order of the cells; without the sort, the == and < on whole vectors in
    // KindOf and Outline would compare visiting order instead of shape.
    std::sort(out.begin(), out.end());
    return out;
}

// Rows of a normalised shape as bit masks (bit x of row y).
std::vector<std::uint64_t> Rows(const std::vector<Cell>& normalised)
{
    std::vector<std::uint64_t> rows;
    for (const auto& [x, y] : normalised)
    {
        // A row has bits for columns 0 to 63 only, and a shift by 64 or more is undefined. Cells
        // left out here are missing from Count and Width too.
        if (x >= 64 || y >= 64)
            continue;
        if (rows.size() <= static_cast<std::size_t>(y))
            rows.resize(static_cast<std::size_t>(y) + 1, 0);
        rows[static_cast<std::size_t>(y)] |= std::uint64_t(1) << x;
    }
    return rows;
}

std::int32_t Width(const std::vector<std::uint64_t>& rows)
{
    std::int32_t width = 0;
    for (const std::uint64_t r : rows)
        width = std::max(width, static_cast<std::int32_t>(std::bit_width(r)));
    return width;
}

std::int32_t Count(const std::vector<std::uint64_t>& rows)
{
    std::int32_t n = 0;
    for (const std::uint64_t r : rows)
        n += std::popcount(r);
    return n;
}

// The cells reachable from `from` over `cells` without `skip`, 4-connected.
std::set<Cell> ReachedFrom(const std::set<Cell>& cells, const Cell& from, const Cell* skip = nullptr)
{
    std::set<Cell> seen{from};
    std::vector<Cell> queue{from};
    for (std::size_t head = 0; head < queue.size(); ++head)
    {
        // Copied, not referenced: the push_back below may move the queue's storage.
        const auto [x, y] = queue[head];
        for (const Cell& n : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}})
            if (cells.count(n) && (!skip || n != *skip) && seen.insert(n).second)
                queue.push_back(n);
    }
    return seen;
}

} // namespace

std::vector<Cell> FloorOf(const Data::LevelData& level)
{
    std::set<Cell> cells;
    for (const auto& f : level.Fields)
        cells.emplace(f.X, f.Y);
    for (const auto& p : level.Players)
        cells.emplace(p.X, p.Y);
    for (const auto& t : level.PlayerTargets)
        cells.emplace(t.X, t.Y);
    return {cells.begin(), cells.end()};
}

std::vector<Cell> Outline(const std::vector<Cell>& floor)
{
    std::vector<Cell> best;
    for (std::int32_t t = 0; t < 8; ++t)
    {
        std::vector<Cell> shape = Transformed(floor, t);
        // The first shape has to be taken outright: best starts empty, and no list is less than an
        // empty one.
        if (t == 0 || shape < best)
            best = std::move(shape);
    }
    return best;
}

double Overlap(const std::vector<Cell>& a, const std::vector<Cell>& b)
{
    if (a.empty() || b.empty())
        return 0.0;
    const std::vector<std::uint64_t> rowsA = Rows(Transformed(a, 0));
    const std::int32_t countA = Count(rowsA), widthA = Width(rowsA), heightA = std::int32_t(rowsA.size());
    // The best share so far, kept as a fraction. Starting at 0 / 1 keeps the final division
    // defined when no cells ever meet.
    std::int32_t best = 0, bestUnion = 1;
    for (std::int32_t t = 0; t < 8; ++t)
    {
        const std::vector<std::uint64_t> rowsB = Rows(Transformed(b, t));
        const std::int32_t countB = Count(rowsB), widthB = Width(rowsB), heightB = std::int32_t(rowsB.size());
        // Tries the shifts where the two boxes share at least one row and one column: heights 3
        // and 2 give dy from -1 to 2.
        for (std::int32_t dy = 1 - heightB; dy < heightA; ++dy)
            for (std::int32_t dx = 1 - widthB; dx < widthA; ++dx)
            {
                std::int32_t common = 0;
                for (std::int32_t y = std::max(0, dy); y < std::min(heightA, dy + heightB); ++y)
                {
                    const std::uint64_t row = rowsB[static_cast<std::size_t>(y - dy)];
                    // Bit x is column x, so moving B towards larger X is a left shift. Bits that
                    // fall off either end stand for columns where A has no cell, so no common cell
                    // is lost.
                    const std::uint64_t moved =
                        dx >= 0 ? (dx < 64 ? row << dx : 0) : (-dx < 64 ? row >> -dx : 0);
                    common += std::popcount(rowsA[static_cast<std::size_t>(y)] & moved);
                }
                const std::int32_t either = countA + countB - common;
                // Compares common / either with best / bestUnion by cross-multiplying, which
                // avoids rounding. 3 of 6 against 2 of 4 asks 12 > 12, so a tie keeps the earlier
                // placing.
                if (std::int64_t(common) * bestUnion > std::int64_t(best) * either)
                {
                    best = common;
                    bestUnion = either;
                }
            }
    }
    return double(best) / double(bestUnion);
}

std::string BoardKind::Name() const
{
    std::string name;
    for (const auto& [on, word] : {std::pair{Ring, "ring"}, std::pair{Corridor, "corridor"},
                                   std::pair{Bridge, "bridge"}, std::pair{Symmetric, "sym"}})
        if (on)
            name += (name.empty() ? "" : "+") + std::string(word);
    return name.empty() ? "open" : name;
}

BoardKind KindOf(const std::vector<Cell>& floor)
{
    BoardKind kind;
    if (floor.empty())
        return kind;
    const std::set<Cell> cells(floor.begin(), floor.end());
    const std::vector<Cell> plain = Transformed(floor, 0);
    // t = 0 only shifts the floor and would match every time, so the test starts at 1.
    for (std::int32_t t = 1; t < 8 && !kind.Symmetric; ++t)
        kind.Symmetric = Transformed(floor, t) == plain;

    std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const auto& [x, y] : floor)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A corridor is one cell wide: most cells lie in no 2x2 square of floor.
    std::size_t narrow = 0;
    for (const auto& [x, y] : floor)
    {
        bool inSquare = false;
        // (x + dx, y + dy) is the least corner of each of the four 2x2 squares that contain the
        // cell.
        for (const std::int32_t dx : {-1, 0})
            for (const std::int32_t dy : {-1, 0})
                inSquare =
                    inSquare || (cells.count({x + dx, y + dy}) && cells.count({x + dx + 1, y + dy}) &&
                                 cells.count({x + dx, y + dy + 1}) && cells.count({x + dx + 1, y + dy + 1}));
        narrow += inSquare ? 0 : 1;
    }
    // Sixty per cent in whole numbers: 6 narrow cells of 10 pass, 5 do not.
    kind.Corridor = narrow * 10 >= floor.size() * 6;

    // A ring closes round a gap that the outside, flooded from a margin round the box, does not reach,
    // and that is large: a few cells and a sixth of the box, not a hole punched in a square.
    std::set<Cell> gaps;
    // The margin of one cell joins the whole outside into one region, and its corner, where the
    // flood starts, is certain to be a gap.
    for (std::int32_t x = minX - 1; x <= maxX + 1; ++x)
        for (std::int32_t y = minY - 1; y <= maxY + 1; ++y)
            if (!cells.count({x, y}))
                gaps.emplace(x, y);
    const std::set<Cell> outside = ReachedFrom(gaps, {minX - 1, minY - 1});
    const std::size_t box = std::size_t(maxX - minX + 1) * std::size_t(maxY - minY + 1);
    for (const Cell& gap : gaps)
    {
        if (outside.count(gap))
            continue;
        const std::size_t size = ReachedFrom(gaps, gap).size();
        // A 3x3 gap in a 5x5 box passes with 9 * 6 = 54 >= 25; a 2x2 gap in a 6x6 box fails with
        // 24 < 36.
        if (size >= 4 && size * 6 >= box)
            kind.Ring = true;
    }

    for (const Cell& c : floor)
    {
        // Removing c leaves two parts of at least four cells each when some neighbour reaches at least
        // four and at most all but four of the others.
        const auto [x, y] = c;
        for (const Cell& n : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}})
        {
            if (!cells.count(n))
                continue;
            const std::size_t part = ReachedFrom(cells, n, &c).size();
            if (part >= 4 && part + 1 + 4 <= cells.size())
                kind.Bridge = true;
            break;
        }
        if (kind.Bridge)
            break;
    }
    return kind;
}

} // namespace Ostrin::Glidepot::Solver
