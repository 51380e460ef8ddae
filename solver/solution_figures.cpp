/*
 * Measures a level's shortest solutions and what a given list of moves does when played. Both
 * halves judge a slide with SlideOf, which sees the balls only while they are placed on the board,
 * so its callers bracket it with Place and Lift. The first half searches breadth-first, a whole
 * layer at a time, and carries the fewest stops to each position along. The second runs the moves
 * through Replay and leaves the figures to a callback. Each entry point builds its own SolverBoard
 * and looks at its Problem before searching or replaying.
 */
#include "solver/solution_figures.h"

#include "solver/solver_board.h"
#include "solver/state_set.h"

#include <algorithm>
#include <array>
#include <set>

namespace Ostrin::Glidepot::Solver
{

namespace
{

using Gameplay::SlideCell;

// Cost of a position just inserted; the same pass over its first edge lowers it, so no position is
// expanded while still carrying this value.
constexpr std::uint16_t Far = UINT16_MAX;

// One slide as the layered search and the replay see it.
struct Step
{
    std::int32_t To = -1;     // floor number where the ball stops; -1 when it cannot move
    bool AgainstBall = false; // stopped by a ball
    bool Temporary = false;   // ... that is not on a target of its colour
};

// `balls` must be the position now placed on the board: the scan finds obstacles through
// CellState, and the array then tells which ball stood in the way. When no ball stopped the slide,
// both flags stay false.
Step SlideOf(const SolverBoard& board, const std::int32_t* balls, std::int32_t slot, EDirection direction)
{
    const auto cellAt = [&](const Location& cell) { return board.CellState(cell); };
    const Gameplay::SlideResult r = Gameplay::ScanSlide(board.FloorCell(balls[slot]), direction, cellAt);
    Step step;
    if (!r.CanMove())
        return step;
    step.To = board.FloorAt(r.Destination);
    if (r.AgainstBall)
    {
        step.AgainstBall = true;
        // The blocking ball's own slot decides: resting on a target of its colour it is no
        // temporary stop, on another colour's target it is.
        const std::int32_t blocking = board.FloorAt(r.BlockingCell);
        for (std::int32_t t = 0; t < board.BallCount(); ++t)
            if (balls[t] == blocking)
                step.Temporary = !board.Holds(t, blocking);
    }
    return step;
}

// Positions are numbered as they are found, so a layer is an index range, and `stops` and
// `temporary` run parallel to the set. The two minima are kept apart and may come from different
// shortest solutions.
template <class Key>
void MeasureLayers(SolverBoard& board, std::int64_t stateLimit, ShortestSolutions& out)
{
    const std::int32_t count = board.BallCount();
    // The start has to fit whatever the limit, and the upper bound keeps every index below
    // UINT32_MAX.
    const auto limit = static_cast<std::size_t>(std::clamp<std::int64_t>(stateLimit, 1, UINT32_MAX - 1));
    StateSet<Key> set;
    std::vector<std::uint16_t> stops, temporary;
    std::vector<std::int32_t> balls(static_cast<std::size_t>(count)), next(balls.size());
    bool added = false;
    set.Insert(board.template Pack<Key>(board.StartBalls().data()), added);
    stops.push_back(0);
    temporary.push_back(0);
    if (board.IsWon(board.StartBalls().data()))
    {
        out = {{}, 0, 0, 0, 1};
        return;
    }
    // With three distinct successors of the start, the ranges go from [0, 1) to [1, 4).
    std::size_t layerBegin = 0, layerEnd = 1;
    for (std::int32_t depth = 0; layerBegin < layerEnd; ++depth)
    {
        bool won = false;
        for (std::size_t i = layerBegin; i < layerEnd; ++i)
        {
            board.Unpack(set.KeyOf(static_cast<std::uint32_t>(i)), balls.data());
            board.Place(balls.data());
            for (std::int32_t s = 0; s < count; ++s)
                for (const EDirection d : SlideDirections)
                {
                    const Step step = SlideOf(board, balls.data(), s, d);
                    if (step.To < 0)
                        continue;
                    next = balls;
                    next[static_cast<std::size_t>(s)] = step.To;
                    // Balls of one colour are interchangeable; sorted by cell again, positions
                    // that differ only in which of them stands where pack to the same key.
                    board.Resort(next.data(), s);
                    const Key key = board.template Pack<Key>(next.data());
                    // A repeat still passes at the limit; only a new position ends the search.
                    // With a limit of 1 that is the first slide leading away from the start.
                    if (set.Size() >= limit && set.Find(key) == StateSet<Key>::None)
                    {
                        board.Lift(balls.data());
                        out.Problem = "the state limit was reached before a win was found";
                        out.States = static_cast<std::int64_t>(set.Size());
                        return;
                    }
                    const std::uint32_t index = set.Insert(key, added);
                    if (added)
                    {
                        stops.push_back(Far);
                        temporary.push_back(Far);
                    }
                    if (index < layerEnd)
                        continue; // an earlier layer: not an edge of the layered graph
                    // A parent with 2 ball stops offers 3 through a slide stopped by a ball; if
                    // another parent offers 2, the minimum keeps 2.
                    const auto viaStops = static_cast<std::uint16_t>(stops[i] + (step.AgainstBall ? 1 : 0));
                    const auto viaTemporary =
                        static_cast<std::uint16_t>(temporary[i] + (step.Temporary ? 1 : 0));
                    stops[index] = std::min(stops[index], viaStops);
                    temporary[index] = std::min(temporary[index], viaTemporary);
                    won = won || board.IsWon(next.data());
                }
            board.Lift(balls.data());
        }
        if (won)
        {
            // Every edge into the won layer is relaxed once the whole layer before it is done.
            std::uint16_t bestStops = Far, bestTemporary = Far;
            // The layer also holds positions that are not won, whose costs must not count.
            for (std::size_t i = layerEnd; i < set.Size(); ++i)
            {
                board.Unpack(set.KeyOf(static_cast<std::uint32_t>(i)), next.data());
                if (board.IsWon(next.data()))
                {
                    bestStops = std::min(bestStops, stops[i]);
                    bestTemporary = std::min(bestTemporary, temporary[i]);
                }
            }
            // `depth` is that of the layer being expanded, so a win found from the start itself is
            // 1 move.
            out.Moves = depth + 1;
            out.MinBallStops = bestStops;
            out.MinTemporaryStops = bestTemporary;
            out.States = static_cast<std::int64_t>(set.Size());
            return;
        }
        layerBegin = layerEnd;
        layerEnd = set.Size();
    }
    // The last layer added nothing: every reachable position is known and none is won.
    out.States = static_cast<std::int64_t>(set.Size());
}

// Replays moves on the board, calling onStep(slot, from, step) for each; false when a move cannot be made.
template <class OnStep>
bool Replay(SolverBoard& board, const std::vector<Gameplay::AnalyzedMove>& moves, OnStep&& onStep)
{
    // Never resorted, so a slot number means the same ball throughout the replay. On failure, the
    // moves before the bad one have already been reported.
    std::vector<std::int32_t> balls = board.StartBalls();
    for (const Gameplay::AnalyzedMove& move : moves)
    {
        const std::int32_t from = board.FloorAt(move.From);
        const auto slot = std::find(balls.begin(), balls.end(), from);
        if (from < 0 || slot == balls.end())
            return false;
        const auto s = static_cast<std::int32_t>(slot - balls.begin());
        board.Place(balls.data());
        const Step step = SlideOf(board, balls.data(), s, move.Direction);
        board.Lift(balls.data());
        if (step.To < 0)
            return false;
        // Runs with the balls lifted and before the slot gets its new cell.
        onStep(s, from, move.Direction, step);
        balls[static_cast<std::size_t>(s)] = step.To; // slots keep their ball; no resort needed here
    }
    return true;
}

} // namespace

// An unwinnable level is turned away first, as its search could only end by exhausting the graph
// or the limit.
ShortestSolutions MeasureShortestSolutions(const Data::LevelData& level, std::int64_t stateLimit)
{
    ShortestSolutions out;
    SolverBoard board(level);
    if (!board.Problem().empty())
        out.Problem = board.Problem();
    else if (!board.Winnable())
        out.Problem = "some target can never be held";
    else if (board.KeyBits() <= 64)
        MeasureLayers<std::uint64_t>(board, stateLimit, out);
    else if (board.KeyBits() <= 128)
        MeasureLayers<unsigned __int128>(board, stateLimit, out);
    else
        out.Problem = "too many balls on too many cells";
    return out;
}

// When a move cannot be made, Valid is false and the figures cover the slides before it.
SolutionPlay PlaySolution(const Data::LevelData& level, const std::vector<Gameplay::AnalyzedMove>& moves)
{
    SolutionPlay play;
    SolverBoard board(level);
    if (!board.Problem().empty())
        return play;
    std::vector<std::uint8_t> used(static_cast<std::size_t>(board.FloorCount()), 0);
    for (const std::int32_t start : board.StartBalls())
        used[static_cast<std::size_t>(start)] = 1;
    play.Valid = Replay(board, moves,
                        [&](std::int32_t, std::int32_t from, EDirection d, const Step& step)
                        {
                            play.BallStops += step.AgainstBall ? 1 : 0;
                            play.TemporaryStops += step.Temporary ? 1 : 0;
                            // Steps before marking, so the stop is included but not `from`, which
                            // was already marked as a start or an earlier stop.
                            for (Location cell = board.FloorCell(from); board.FloorAt(cell) != step.To;)
                            {
                                cell = Ostrin::Extensions::MoveTo(cell, d);
                                used[static_cast<std::size_t>(board.FloorAt(cell))] = 1;
                            }
                        });
    play.FloorCells = board.FloorCount();
    play.CellsUsed = static_cast<std::int32_t>(std::count(used.begin(), used.end(), 1));
    return play;
}

// Start and target cells count as used even if no slide crosses them. The result keeps the order
// of level.Fields, and is also empty when the board has a problem.
std::vector<Data::FieldData> UnusedFloor(const Data::LevelData& level,
                                         const std::vector<Gameplay::AnalyzedMove>& moves)
{
    SolverBoard board(level);
    std::set<std::pair<std::int32_t, std::int32_t>> used;
    for (const auto& p : level.Players)
        used.emplace(p.X, p.Y);
    for (const auto& t : level.PlayerTargets)
        used.emplace(t.X, t.Y);
    if (!board.Problem().empty())
        return {};
    Replay(board, moves,
           [&](std::int32_t, std::int32_t from, EDirection d, const Step& step)
           {
               for (Location cell = board.FloorCell(from); board.FloorAt(cell) != step.To;)
               {
                   cell = Ostrin::Extensions::MoveTo(cell, d);
                   used.emplace(cell.X, cell.Y);
               }
           });
    std::vector<Data::FieldData> unused;
    for (const auto& f : level.Fields)
        if (!used.count({f.X, f.Y}))
            unused.push_back(f);
    return unused;
}

// Two solutions share a shape when their moves match up to rotation, reflection and which ball is
// which. Balls are named in order of first move; colours and slide lengths play no part.
std::string SolutionShape(const Data::LevelData& level, const std::vector<Gameplay::AnalyzedMove>& moves)
{
    SolverBoard board(level);
    if (!board.Problem().empty())
        return {};
    // Direction numbers clockwise from Forward: a rotation adds, a reflection negates.
    std::vector<std::pair<std::int32_t, std::int32_t>> plain; // ball name, direction number
    std::vector<std::int32_t> nameOfSlot(static_cast<std::size_t>(board.BallCount()), -1);
    std::int32_t names = 0;
    Replay(board, moves,
           [&](std::int32_t slot, std::int32_t, EDirection d, const Step&)
           {
               std::int32_t& name = nameOfSlot[static_cast<std::size_t>(slot)];
               if (name < 0)
                   name = names++;
               plain.emplace_back(name, static_cast<std::int32_t>(d) - 1);
           });
    static constexpr std::array<char, 4> Letters = {'U', 'R', 'D', 'L'};
    std::string best;
    for (std::int32_t mirror = 0; mirror < 2; ++mirror)
        for (std::int32_t turn = 0; turn < 4; ++turn)
        {
            std::string text;
            for (const auto& [name, dir] : plain)
            {
                // Mirroring swaps right (1) and left (3) and keeps up, since 4 - 0 wraps to 0.
                const std::int32_t turned = ((mirror ? 4 - dir : dir) + turn) % 4;
                text += static_cast<char>('a' + name);
                text += Letters[static_cast<std::size_t>(turned)];
            }
            // The smallest of the eight texts stands for all: "aRbU" becomes "aDbL", by mirror and
            // three turns.
            if (best.empty() || text < best)
                best = text;
        }
    return best;
}

} // namespace Ostrin::Glidepot::Solver
