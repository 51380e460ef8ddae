/*
 * GrowBoard draws one motif onto a grid of 0 and 1, lists its floor cells and keeps their largest
 * connected part, so a motif may leave loose pieces behind. Every choice comes from the one Random
 * passed through, which makes the number and order of draws part of the result: adding, removing
 * or swapping a draw changes the boards that existing seeds give.
 */
#include "solver/board_motifs.h"

#include <algorithm>
#include <set>

namespace Ostrin::Glidepot::Solver
{

namespace
{

// Indexed by BoardMotif in both directions, so the order must match the enum: "ring" at index 1 is
// BoardMotif::Ring.
constexpr const char* Names[] = {"open", "ring", "corridor", "cross", "symmetric", "bridge"};

using Grid = std::vector<std::vector<char>>; // [y][x], 1 for floor

Grid Empty(std::int32_t width, std::int32_t height)
{
    return Grid(static_cast<std::size_t>(height), std::vector<char>(static_cast<std::size_t>(width), 0));
}

// Writes outside the box are dropped, which lets the shapes draw past an edge. The y test comes
// first, so g[0] is not read on a grid without rows.
void Set(Grid& g, std::int32_t x, std::int32_t y, char v = 1)
{
    if (y >= 0 && y < std::int32_t(g.size()) && x >= 0 && x < std::int32_t(g[0].size()))
        g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = v;
}

std::vector<Cell> CellsOf(const Grid& g)
{
    std::vector<Cell> cells;
    for (std::size_t y = 0; y < g.size(); ++y)
        for (std::size_t x = 0; x < g[y].size(); ++x)
            if (g[y][x])
                cells.emplace_back(std::int32_t(x), std::int32_t(y));
    return cells;
}

// Overwrites the whole grid with one draw per cell, row by row. At percent 30, draws 0 to 29 make
// a hole and 30 to 99 make floor.
void Holes(Grid& g, Random& random, std::int32_t percent)
{
    for (auto& row : g)
        for (char& cell : row)
            cell = random.Below(100) >= percent ? 1 : 0;
}

Grid Ring(std::int32_t w, std::int32_t h, Random& random)
{
    Grid g = Empty(w, h);
    const auto frame = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
    {
        for (std::int32_t x = x0; x <= x1; ++x)
        {
            Set(g, x, y0);
            Set(g, x, y1);
        }
        for (std::int32_t y = y0; y <= y1; ++y)
        {
            Set(g, x0, y);
            Set(g, x1, y);
        }
    };
    const std::int32_t x0 = random.Below(2), y0 = random.Below(2);
    const std::int32_t x1 = w - 1 - random.Below(2), y1 = h - 1 - random.Below(2);
    const std::int32_t style = random.Below(4);
    // The other styles need a span of at least 4 each way: Below(x1 - x0 - 3) would otherwise get
    // zero or less, and zero means a division by zero.
    if (style == 0 || x1 - x0 < 4 || y1 - y0 < 4)
        frame(x0, y0, x1, y1);
    else if (style == 1)
    {
        // Two frames that share a wall: a figure eight.
        const bool across = random.Below(2) == 0;
        // The shared wall stays two or more cells from both outer walls, so each half keeps a gap
        // inside. With x0 = 0 and x1 = 6 it falls on column 2, 3 or 4.
        const std::int32_t mid =
            across ? x0 + 2 + random.Below(x1 - x0 - 3) : y0 + 2 + random.Below(y1 - y0 - 3);
        frame(x0, y0, across ? mid : x1, across ? y1 : mid);
        frame(across ? mid : x0, across ? y0 : mid, x1, y1);
    }
    else if (style == 2)
    {
        // Two frames overlapping at a corner.
        const std::int32_t mx = x0 + 2 + random.Below(x1 - x0 - 3), my = y0 + 2 + random.Below(y1 - y0 - 3);
        // The first frame ends one past (mx, my) and the second starts one before it, so they
        // overlap in a square three cells wide.
        frame(x0, y0, mx + 1, my + 1);
        frame(mx - 1, my - 1, x1, y1);
    }
    else
    {
        // A thick frame: an L of double width on two sides.
        frame(x0, y0, x1, y1);
        frame(x0 + 1, y0 + 1, x1, y1);
    }
    // Nubs inside and out, and a bite out of the frame, so no two rings look alike.
    for (std::int32_t n = random.Below(3) + 1; n > 0; --n)
    {
        // Drawn one at a time: the order of a call's arguments differs between compilers, and a recipe
        // must make the same board with any of them.
        const std::int32_t y = random.Below(h);
        Set(g, random.Below(w), y);
    }
    for (std::int32_t n = random.Below(2); n > 0; --n)
    {
        const std::int32_t y = random.Below(h);
        Set(g, random.Below(w), y, 0);
    }
    return g;
}

Grid Corridor(std::int32_t w, std::int32_t h, Random& random)
{
    Grid g = Empty(w, h);
    std::int32_t x = random.Below(w), y = random.Below(h);
    // The floor to aim for is 35 to 54 percent of the box, but at least 6 cells: a 6 by 8 box
    // gives 16 to 25.
    const std::int32_t want = std::max(6, w * h * (35 + random.Below(20)) / 100);
    std::int32_t placed = 0, d = random.Below(4);
    // The step limit ends the walk when the target cannot be met: a 2 by 2 box has 4 cells but
    // wants 6, so it stops after 240 steps.
    for (std::int32_t steps = 0; placed < want && steps < 40 * want; ++steps)
    {
        const std::int32_t run = 2 + random.Below(4);
        const std::int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {1, 0, -1, 0};
        for (std::int32_t k = 0; k < run; ++k)
        {
            const std::int32_t nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                break;
            x = nx;
            y = ny;
            // Crossing older floor does not count towards the target. The target is tested between
            // runs, so a run of 5 can end up to 4 cells above it.
            if (!g[std::size_t(y)][std::size_t(x)])
                ++placed;
            Set(g, x, y);
        }
        // Adding 1 or 3 modulo 4 is a quarter turn to one side or the other, so the walk neither
        // goes straight on nor doubles back.
        d = (d + (random.Below(2) ? 1 : 3)) % 4;
    }
    return g;
}

Grid Cross(std::int32_t w, std::int32_t h, Random& random)
{
    Grid g = Empty(w, h);
    const std::int32_t bars = 2 + random.Below(2);
    for (std::int32_t b = 0; b < bars; ++b)
    {
        // Bars alternate in direction, so even the smallest count of two has one of each.
        const bool across = b % 2 == 0;
        const std::int32_t thick = 1 + random.Below(2);
        // Keeps the full thickness inside the box: with h = 7 and thick = 2, at is 0 to 5 and the
        // last bar covers rows 5 and 6.
        const std::int32_t at = random.Below(std::max(1, (across ? h : w) - thick + 1));
        const std::int32_t from = random.Below(2), to = (across ? w : h) - random.Below(2);
        for (std::int32_t t = 0; t < thick; ++t)
            for (std::int32_t i = from; i < to; ++i)
                across ? Set(g, i, at + t) : Set(g, at + t, i);
    }
    return g;
}

Grid Symmetric(std::int32_t w, std::int32_t h, Random& random)
{
    Grid g = Empty(w, h);
    Holes(g, random, 6 + random.Below(14));
    // Kinds 0 and 1 mirror across and up-down, 2 does both, and 3 is a quarter turn. The turn
    // swaps x and y as indexes, so it is drawn only for a square box, where both stay in range.
    const std::int32_t kind = random.Below(w == h ? 4 : 3);
    // A cell is floor when every cell of its orbit under the symmetry drew floor.
    Grid out = g;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
        {
            char v = g[std::size_t(y)][std::size_t(x)];
            if (kind == 0 || kind == 2)
                v = v && g[std::size_t(y)][std::size_t(w - 1 - x)];
            if (kind == 1 || kind == 2)
                v = v && g[std::size_t(h - 1 - y)][std::size_t(x)];
            if (kind == 2)
                v = v && g[std::size_t(h - 1 - y)][std::size_t(w - 1 - x)];
            if (kind == 3)
                v = v && g[std::size_t(x)][std::size_t(h - 1 - y)] &&
                    g[std::size_t(h - 1 - y)][std::size_t(w - 1 - x)] &&
                    g[std::size_t(w - 1 - x)][std::size_t(y)];
            out[std::size_t(y)][std::size_t(x)] = v;
        }
    return out;
}

Grid Bridge(std::int32_t w, std::int32_t h, Random& random)
{
    // Islands side by side along the longer side, a gap of one to three cells between them.
    const bool wide = w >= h;
    const std::int32_t length = wide ? w : h, across = wide ? h : w;
    // From a length of 5 up, the cap leaves at least 4 cells for the islands, two each.
    const std::int32_t gap = std::min(1 + random.Below(3), std::max(1, length - 4));
    // Halving rounds down and the spare cell goes to the gap: length 8 with gap 3 gives islands of
    // 2 and a cleared span of 4, indexes 2 to 5.
    const std::int32_t island = (length - gap) / 2;
    Grid g = Empty(w, h);
    Holes(g, random, 10 + random.Below(20));
    const std::int32_t row = random.Below(across);
    // Clears the random floor between the islands except along one row, so they connect nowhere
    // else.
    for (std::int32_t i = island; i < length - island; ++i)
        for (std::int32_t j = 0; j < across; ++j)
        {
            const char v = j == row ? 1 : 0;
            wide ? Set(g, i, j, v) : Set(g, j, i, v);
        }
    // The bridge's ends reach into each island.
    for (const std::int32_t i : {island - 1, length - island})
        wide ? Set(g, i, row) : Set(g, row, i);
    return g;
}

} // namespace

std::optional<BoardMotif> MotifNamed(const std::string& name)
{
    for (std::size_t i = 0; i < std::size(Names); ++i)
        if (name == Names[i])
            return static_cast<BoardMotif>(i);
    return std::nullopt;
}

const char* MotifName(BoardMotif motif)
{
    return Names[static_cast<std::size_t>(motif)];
}

// Flood-fills from each cell not yet reached and keeps the biggest fill. Repeated input cells are
// skipped through seen, and empty input gives an empty result.
std::vector<Cell> LargestPart(const std::vector<Cell>& cells)
{
    const std::set<Cell> all(cells.begin(), cells.end());
    std::set<Cell> seen;
    std::vector<Cell> best;
    for (const Cell& start : cells)
    {
        if (seen.count(start))
            continue;
        std::vector<Cell> queue{start};
        seen.insert(start);
        // The queue grows inside the loop, so it is walked by index; push_back could invalidate an
        // iterator.
        for (std::size_t head = 0; head < queue.size(); ++head)
        {
            const auto [x, y] = queue[head];
            for (const Cell& n : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}})
                if (all.count(n) && seen.insert(n).second)
                    queue.push_back(n);
        }
        // The strict comparison keeps the earlier of two equal parts, so the order of the input
        // decides a tie.
        if (queue.size() > best.size())
            best = std::move(queue);
    }
    std::sort(best.begin(), best.end());
    return best;
}

std::vector<Cell> GrowBoard(BoardMotif motif, std::int32_t width, std::int32_t height, Random& random)
{
    Grid g;
    switch (motif)
    {
    case BoardMotif::Open:
        g = Empty(width, height);
        // A hole chance of 10 to 40 percent.
        Holes(g, random, 10 + random.Below(31));
        break;
    case BoardMotif::Ring:
        g = Ring(width, height, random);
        break;
    case BoardMotif::Corridor:
        g = Corridor(width, height, random);
        break;
    case BoardMotif::Cross:
        g = Cross(width, height, random);
        break;
    case BoardMotif::Symmetric:
        g = Symmetric(width, height, random);
        break;
    case BoardMotif::Bridge:
        g = Bridge(width, height, random);
        break;
    }
    return LargestPart(CellsOf(g));
}

} // namespace Ostrin::Glidepot::Solver
