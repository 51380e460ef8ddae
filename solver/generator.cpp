/*
 * Builds random boards and lets the search place the targets. Generate draws the cells and the
 * balls' starts, asks ReachedPositions where the balls can get to, turns one of those positions
 * into the targets, and runs Search on the finished level before keeping it. The draws come from
 * one Random in a fixed order, so adding, removing or moving a draw changes the levels a seed
 * gives. Canonicalize must run before Flattened, or repeats would not compare equal.
 */
#include "solver/generator.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

namespace
{

// SplitMix64: small, fast, and the same sequence on every platform and standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t Next()
    {
        // Unsigned overflow wraps by definition, and the sequence depends on that.
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1.
    std::int32_t Below(std::int32_t n)
    {
        // n must be above zero, as a remainder by zero is undefined.
        return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t m_State;
};

// The cells of the largest 4-connected part of the board that is left after the holes.
std::vector<std::pair<std::int32_t, std::int32_t>> RandomBoard(Random& random, std::int32_t width,
                                                               std::int32_t height)
{
    // Below(31) gives 0..30, so each cell has a chance of 10 to 40 percent to become a hole.
    const std::int32_t holePercent = 10 + random.Below(31);
    std::vector<char> floor(static_cast<std::size_t>(width * height));
    for (char& cell : floor)
        cell = random.Below(100) >= holePercent ? 1 : 0;
    // Doubles as the visited mark: -1 until a cell is reached, then the index of the cell its part
    // was entered from.
    std::vector<std::int32_t> part(floor.size(), -1);
    std::vector<std::pair<std::int32_t, std::int32_t>> best;
    for (std::int32_t start = 0; start < width * height; ++start)
    {
        if (!floor[static_cast<std::size_t>(start)] || part[static_cast<std::size_t>(start)] >= 0)
            continue;
        std::vector<std::int32_t> queue{start};
        part[static_cast<std::size_t>(start)] = start;
        for (std::size_t head = 0; head < queue.size(); ++head)
        {
            const std::int32_t c = queue[head], x = c % width, y = c / width;
            const std::int32_t next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : next)
            {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const auto n = static_cast<std::size_t>(ny * width + nx);
                if (floor[n] && part[n] < 0)
                {
                    part[n] = start;
                    queue.push_back(static_cast<std::int32_t>(n));
                }
            }
        }
        // Strictly larger, so of two equally large parts the first one found stays.
        if (queue.size() > best.size())
        {
            best.clear();
            // Puts the cells in row order instead of the order the flood fill met them; the draws
            // in Generate index into this list.
            std::sort(queue.begin(), queue.end());
            for (const std::int32_t c : queue)
                best.emplace_back(c % width, c / width);
        }
    }
    return best;
}

bool ByCell(const Data::PlayerData& a, const Data::PlayerData& b)
{
    // The colour as last key settles entries that share a cell, so the sorted order does not
    // depend on the input order.
    return a.X != b.X ? a.X < b.X : a.Y != b.Y ? a.Y < b.Y : a.Id < b.Id;
}

// Every number of a level in list order, to tell repeats apart.
std::vector<std::int32_t> Flattened(const Data::LevelData& level)
{
    std::vector<std::int32_t> numbers;
    for (const auto& f : level.Fields)
        numbers.insert(numbers.end(), {f.X, f.Y});
    for (const auto* list : {&level.Players, &level.PlayerTargets})
    {
        numbers.push_back(-1); // list separator; coordinates may be negative, so the count follows
        numbers.push_back(static_cast<std::int32_t>(list->size()));
        for (const auto& p : *list)
            numbers.insert(numbers.end(), {p.Id, p.X, p.Y});
    }
    return numbers;
}

} // namespace

void Canonicalize(Data::LevelData& level)
{
    std::sort(level.Fields.begin(), level.Fields.end(),
              [](const Data::FieldData& a, const Data::FieldData& b)
              { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    std::sort(level.Players.begin(), level.Players.end(), ByCell);
    std::sort(level.PlayerTargets.begin(), level.PlayerTargets.end(), ByCell);
}

std::int64_t Generate(const GeneratorOptions& options,
                      const std::function<void(const GeneratedLevel&)>& onLevel)
{
    Random random(options.Seed);
    // With 2 colours and 3 balls the colours below come out as 1, 2, 1.
    const std::int32_t colours = options.Colours > 0 ? options.Colours : options.Balls;
    std::set<std::vector<std::int32_t>> seen;
    std::int32_t kept = 0;
    std::int64_t attempt = 0;
    while (kept < options.Count && attempt < options.MaxAttempts)
    {
        ++attempt;
        const auto cells = RandomBoard(random, options.Width, options.Height);
        // Having more cells than balls also keeps the argument of Below above zero in the draw of
        // the starts.
        if (static_cast<std::int32_t>(cells.size()) < options.Balls + 2)
            continue;
        // The part that is left centred on the origin, as the editor's grid is.
        std::int32_t minX = options.Width, maxX = 0, minY = options.Height, maxY = 0;
        for (const auto& [x, y] : cells)
        {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        // Example: x from 1 to 5 gives -1 - 5 / 2 = -3, so the cells run from -2 to 2; x from 1 to
        // 4 also gives -3, and they run from -2 to 1.
        const std::int32_t offsetX = -minX - (maxX - minX + 1) / 2, offsetY = -minY - (maxY - minY + 1) / 2;
        Data::LevelData level;
        for (const auto& [x, y] : cells)
            level.Fields.emplace_back(x + offsetX, y + offsetY);
        std::vector<std::size_t> order(cells.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        for (std::int32_t i = 0; i < options.Balls; ++i)
        {
            // A partial shuffle: entries before i are already taken and the pick comes from i
            // onwards, so no two balls start on one cell.
            const auto pick =
                static_cast<std::size_t>(i + random.Below(static_cast<std::int32_t>(order.size()) - i));
            std::swap(order[static_cast<std::size_t>(i)], order[pick]);
            const Data::FieldData& cell = level.Fields[order[static_cast<std::size_t>(i)]];
            level.Players.emplace_back(i % colours + 1, cell.X, cell.Y);
        }

        const FarthestResult farthest = ReachedPositions(level, options.StateLimit, options.MinMoves,
                                                         options.MaxMoves > 0 ? options.MaxMoves : INT32_MAX);
        // An incomplete search may have missed deeper positions, so the attempt is dropped rather
        // than given a wrong farthest distance.
        if (!farthest.Complete || farthest.Positions.empty())
            continue;
        std::set<std::pair<std::int32_t, std::int32_t>> starts;
        for (const auto& p : level.Players)
            starts.emplace(p.X, p.Y);
        std::vector<const ReachedPosition*> candidates;
        for (const ReachedPosition& position : farthest.Positions)
        {
            // Positions arrive deepest first, so once a candidate is found the first shallower
            // position ends the search. All candidates therefore share one depth, and the draw
            // between them does not change the distance.
            if (!candidates.empty() && position.Depth < candidates.front()->Depth)
                break;
            const bool onStart = std::any_of(position.Balls.begin(), position.Balls.end(),
                                             [&](const Data::PlayerData& b) {
                                                 return starts.count({b.X, b.Y}) > 0;
                                             });
            if (!onStart)
                candidates.push_back(&position);
        }
        if (candidates.empty())
            continue;
        const ReachedPosition& goal =
            *candidates[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(candidates.size())))];
        // The targets take the colours of the balls along with their cells, so each target has a
        // ball that can end there.
        level.PlayerTargets = goal.Balls;
        Canonicalize(level);

        GeneratedLevel generated;
        // The first search ran without targets. This one has them in place, and its solution
        // length and dead ends decide whether the level is kept.
        generated.Result = Search(level, {options.StateLimit, true});
        if (generated.Result.Verdict != Gameplay::LevelVerdict::Solvable ||
            static_cast<std::int32_t>(generated.Result.Solution.size()) < options.MinMoves ||
            (options.NoDeadEnds && generated.Result.DeadEnds != 0))
            continue;
        // Comes after the other tests, so the set remembers kept levels only, and before the move
        // below, which empties the lists it reads.
        if (!seen.insert(Flattened(level)).second)
            continue;
        generated.Level = std::move(level);
        generated.Attempt = attempt;
        ++kept;
        onLevel(generated);
    }
    return attempt;
}

} // namespace Ostrin::Glidepot::Solver
