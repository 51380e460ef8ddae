/*
 * Searches the graph of ball positions breadth first, so the first win found is a shortest one,
 * and then walks back from the wins to count the positions that cannot reach any. Search and
 * ReachedPositions both build a SolverBoard and let WithSearcher choose the key type. An index
 * names the same position in m_Set, m_Parent and m_Won, so the three must grow together. The steps
 * share the board and the scratch arrays, and each Place is undone by a Lift before the next
 * position is set up.
 */
#include "solver/search.h"

#include "solver/solver_board.h"
#include "solver/state_set.h"

#include <algorithm>

namespace Ostrin::Glidepot::Solver
{

namespace
{

using Gameplay::AnalyzedMove;
using Gameplay::LevelVerdict;
using Gameplay::SlideCell;

// No index: the parent of the start, and what Find answers for an unknown key.
constexpr std::uint32_t None = UINT32_MAX;

// Good for one run only, since Run appends to the tables without clearing them. It keeps
// references to the board, options and result, which must outlive it.
template <class Key>
class Searcher
{
public:
    Searcher(SolverBoard& board, const SearchOptions& options, SearchResult& result)
        : m_Board(board), m_Options(options), m_Result(result), m_Balls(board.BallCount()),
          m_Next(board.BallCount())
    {
    }

    void Run() { Run(false); }

    // Explores with wins ignored and collects the positions whose distance lies in
    // fromDepth..toDepth, deepest first. Depth reports the greatest distance found, even when
    // toDepth leaves it out.
    FarthestResult Reached(std::int32_t fromDepth, std::int32_t toDepth)
    {
        Run(true);
        FarthestResult farthest;
        farthest.Complete = m_Result.Complete;
        if (m_Set.Size() == 0)
            return farthest;
        const auto last = static_cast<std::uint32_t>(m_Set.Size() - 1);
        farthest.Depth = Depth(last);
        // Positions are numbered in breadth-first order, so the deepest are the last ones.
        for (std::uint32_t i = last + 1; i-- > 0;)
        {
            const std::int32_t depth = Depth(i);
            // Depth never rises on the way back, so a position below the range ends the loop,
            // while one above it is only skipped. For 3..5 with a greatest depth of 7, depths 7
            // and 6 are skipped and the first 2 ends it.
            if (depth < fromDepth)
                break;
            if (depth > toDepth)
                continue;
            m_Board.Unpack(m_Set.KeyOf(i), m_Balls.data());
            ReachedPosition position;
            position.Depth = depth;
            for (std::int32_t s = 0; s < m_Board.BallCount(); ++s)
            {
                const Location& cell = m_Board.FloorCell(m_Balls[static_cast<std::size_t>(s)]);
                position.Balls.emplace_back(m_Board.ColourOfSlot(s), cell.X, cell.Y);
            }
            farthest.Positions.push_back(std::move(position));
        }
        return farthest;
    }

private:
    void Run(bool ignoreTargets)
    {
        m_IgnoreTargets = ignoreTargets;
        // At least 1 because the start is always stored; at most None - 1 so that no index can
        // equal None.
        const std::int64_t limit = std::clamp<std::int64_t>(m_Options.StateLimit, 1, None - 1);
        m_Limit = static_cast<std::size_t>(limit);
        m_Set.Reserve(m_Limit);
        m_Parent.reserve(m_Limit);
        m_Won.reserve(m_Limit);

        const std::vector<std::int32_t>& start = m_Board.StartBalls();
        bool added = false;
        m_Set.Insert(m_Board.template Pack<Key>(start.data()), added);
        m_Parent.push_back(None);
        // The start is not marked as won even if it holds every target, as a win is only tested
        // after a slide. Marked, it would never be expanded.
        m_Won.push_back(0);
        if (!m_IgnoreTargets && m_Board.IsWon(start.data()) && FirstSlideWins())
            return;

        const std::uint32_t firstWin = Expand();
        m_Result.States = static_cast<std::int64_t>(m_Set.Size());
        // Without a win, only a search that ran to its end proves the level unsolvable; after the
        // limit the verdict is left as it was.
        if (firstWin != None)
        {
            m_Result.Verdict = LevelVerdict::Solvable;
            m_Result.Solution = PathTo(firstWin);
        }
        else if (m_Result.Complete || m_Stopped == Stop::Exhausted)
            m_Result.Verdict = LevelVerdict::Unsolvable;
        // On a partial graph, positions whose wins were not reached yet would be counted as dead
        // ends.
        if (m_Result.Complete && !m_IgnoreTargets)
            FindDeadEnds();
    }

    enum class Stop
    {
        Exhausted, // every reachable position expanded
        FirstWin,
        Limit,
    };

    // A start that already holds every target is won by the first slide that starts, unless that slide
    // ends on a target that takes the ball: then the test runs on the position after it.
    bool FirstSlideWins()
    {
        const std::vector<std::int32_t>& start = m_Board.StartBalls();
        std::copy(start.begin(), start.end(), m_Balls.begin());
        m_Board.Place(m_Balls.data());
        const std::int32_t held = Held(m_Balls.data());
        for (std::int32_t s = 0; s < m_Board.BallCount(); ++s)
            for (const EDirection d : SlideDirections)
            {
                const std::int32_t to = m_Board.Slide(m_Balls[static_cast<std::size_t>(s)], d);
                if (to < 0)
                    continue;
                const bool takes = m_Board.Holds(s, to);
                // The count after the slide is the old one, less this ball's share, plus one for
                // the target it lands on.
                if (!takes || held - (m_Board.Holds(s, m_Balls[static_cast<std::size_t>(s)]) ? 1 : 0) + 1 ==
                                  m_Board.TargetCount())
                {
                    m_Board.Lift(m_Balls.data());
                    m_Result.Verdict = LevelVerdict::Solvable;
                    m_Result.Solution = {
                        AnalyzedMove{m_Board.FloorCell(m_Balls[static_cast<std::size_t>(s)]), d}};
                    // Expand is not run in this case, so the result stands as a finished graph of
                    // one position.
                    m_Result.States = 1;
                    m_Result.Complete = true;
                    m_Result.DeadEnds = 0;
                    return true;
                }
            }
        m_Board.Lift(m_Balls.data());
        return false;
    }

    std::int32_t Held(const std::int32_t* balls) const
    {
        std::int32_t held = 0;
        for (std::int32_t i = 0; i < m_Board.BallCount(); ++i)
            held += m_Board.Holds(i, balls[i]) ? 1 : 0;
        return held;
    }

    // The forward search; answers the first won position found, or None.
    std::uint32_t Expand()
    {
        const std::int32_t count = m_Board.BallCount();
        // A held count is never negative, so -1 matches no position: nothing is won on an
        // unwinnable board or when targets are ignored.
        const std::int32_t targets = m_Board.Winnable() && !m_IgnoreTargets ? m_Board.TargetCount() : -1;
        std::int32_t* balls = m_Balls.data();
        std::int32_t* next = m_Next.data();
        std::uint32_t firstWin = None;
        std::int64_t generated = 0, expanded = 0;
        m_Stopped = Stop::Exhausted;
        // The set is its own queue: new positions get the next index, and the size is read again
        // on each pass, so the loop reaches them in the order they were found.
        for (std::uint32_t i = 0; i < m_Set.Size() && m_Stopped == Stop::Exhausted; ++i)
        {
            // Play ends at a win, so nothing is explored beyond it.
            if (m_Won[i])
                continue;
            m_Board.Unpack(m_Set.KeyOf(i), balls);
            m_Board.Place(balls);
            ++expanded;
            const std::int32_t held = Held(balls);
            for (std::int32_t s = 0; s < count && m_Stopped == Stop::Exhausted; ++s)
            {
                const std::int32_t from = balls[s];
                // Leaves the moving ball out, so each slide needs just one more Holds. With 3
                // targets and 2 held by other balls, landing on the third gives 2 + 1 = 3, a win.
                const std::int32_t heldWithout = held - (m_Board.Holds(s, from) ? 1 : 0);
                for (const EDirection d : SlideDirections)
                {
                    const std::int32_t to = m_Board.Slide(from, d);
                    if (to < 0)
                        continue;
                    ++generated;
                    // PathTo and FindDeadEnds build their keys by these same steps; if one of them
                    // differed, its keys would no longer match those stored here.
                    std::copy(balls, balls + count, next);
                    next[s] = to;
                    m_Board.Resort(next, s);
                    const Key key = m_Board.template Pack<Key>(next);
                    // A full set stops the search only when a new position turns up, so a graph of
                    // exactly m_Limit positions still completes.
                    if (m_Set.Size() >= m_Limit && m_Set.Find(key) == None)
                    {
                        m_Stopped = Stop::Limit;
                        break;
                    }
                    bool added = false;
                    const std::uint32_t index = m_Set.Insert(key, added);
                    if (!added)
                        continue;
                    const bool won = heldWithout + (m_Board.Holds(s, to) ? 1 : 0) == targets;
                    // The first arrival sets the parent and later ones are skipped above, which
                    // keeps every parent chain as short as possible.
                    m_Parent.push_back(i);
                    m_Won.push_back(won ? 1 : 0);
                    if (won && firstWin == None)
                    {
                        firstWin = index;
                        if (!m_Options.WholeGraph)
                        {
                            m_Stopped = Stop::FirstWin;
                            break;
                        }
                    }
                }
            }
            // Also reached after the breaks above, which leave only the inner loop, so the board
            // is clear for PathTo and FindDeadEnds.
            m_Board.Lift(balls);
        }
        m_Result.Generated = generated;
        m_Result.Expanded = expanded;
        m_Result.Complete = m_Stopped == Stop::Exhausted && (m_Options.WholeGraph || firstWin == None);
        return firstWin;
    }

    std::int32_t Depth(std::uint32_t index) const
    {
        std::int32_t depth = 0;
        for (; m_Parent[index] != None; index = m_Parent[index])
            ++depth;
        return depth;
    }

    // The slides from the start to the position.
    std::vector<AnalyzedMove> PathTo(std::uint32_t index)
    {
        // The slides are not stored, only the parents, so each one is found again by trying every
        // slide of the parent until one gives the child's key. A win 3 slides away makes a chain
        // of 4 positions and a path of 3 moves.
        std::vector<std::uint32_t> chain;
        for (; index != None; index = m_Parent[index])
            chain.push_back(index);
        std::reverse(chain.begin(), chain.end());
        std::vector<AnalyzedMove> path;
        const std::int32_t count = m_Board.BallCount();
        for (std::size_t step = 1; step < chain.size(); ++step)
        {
            const Key wanted = m_Set.KeyOf(chain[step]);
            m_Board.Unpack(m_Set.KeyOf(chain[step - 1]), m_Balls.data());
            m_Board.Place(m_Balls.data());
            bool found = false;
            for (std::int32_t s = 0; s < count && !found; ++s)
                for (const EDirection d : SlideDirections)
                {
                    const std::int32_t to = m_Board.Slide(m_Balls[static_cast<std::size_t>(s)], d);
                    if (to < 0)
                        continue;
                    m_Next = m_Balls;
                    m_Next[static_cast<std::size_t>(s)] = to;
                    m_Board.Resort(m_Next.data(), s);
                    if (m_Board.template Pack<Key>(m_Next.data()) == wanted)
                    {
                        // Names the ball by the cell it leaves, hence m_Balls and not m_Next.
                        path.push_back({m_Board.FloorCell(m_Balls[static_cast<std::size_t>(s)]), d});
                        found = true;
                        break;
                    }
                }
            m_Board.Lift(m_Balls.data());
        }
        return path;
    }

    // Backward from the won positions: a position can still win when one of its slides leads to one that
    // can. A predecessor's ball stood somewhere on the free line behind its cell; each such cell is tried
    // with the slide rule itself.
    void FindDeadEnds()
    {
        const std::size_t states = m_Set.Size();
        // Set when a position enters the queue, so each enters once and the final queue holds
        // exactly the positions that can win.
        std::vector<std::uint8_t> canWin(states, 0);
        std::vector<std::uint32_t> queue;
        for (std::uint32_t i = 0; i < states; ++i)
            if (m_Won[i])
            {
                canWin[i] = 1;
                queue.push_back(i);
            }
        const std::int32_t count = m_Board.BallCount();
        std::int32_t* balls = m_Balls.data();
        std::int32_t* prev = m_Next.data();
        std::int64_t predecessors = 0;
        for (std::size_t head = 0; head < queue.size(); ++head)
        {
            m_Board.Unpack(m_Set.KeyOf(queue[head]), balls);
            m_Board.Place(balls);
            for (std::int32_t s = 0; s < count; ++s)
            {
                const std::int32_t at = balls[s];
                // The ball must be off its own cell, or a slide from behind could not end there.
                // The cell is taken again before the next ball's turn.
                m_Board.SetCell(at, SlideCell::Free);
                for (const EDirection d : SlideDirections)
                {
                    // Every cell behind on a free line, up to the cap on a run, may be where the ball came
                    // from. When the nearest one does not stop here, the ball runs on past this cell from
                    // any of them, except from exactly the cap's distance, where the cap stops it here.
                    const EDirection back = ::Extensions::OppositeDirection(d);
                    bool runsOn = false;
                    std::int32_t distance = 1;
                    for (Location cell = Ostrin::Extensions::MoveTo(m_Board.FloorCell(at), back);
                         distance <= Gameplay::MaxSlideCells && m_Board.CellState(cell) == SlideCell::Free;
                         cell = Ostrin::Extensions::MoveTo(cell, back), ++distance)
                    {
                        // With a cap of 5, say, and a ball that runs on from distance 1, distances
                        // 2 to 4 are skipped and only 5 is tried.
                        if (runsOn && distance < Gameplay::MaxSlideCells)
                            continue;
                        const std::int32_t from = m_Board.FloorAt(cell);
                        if (m_Board.Slide(from, d) != at)
                        {
                            runsOn = runsOn || distance == 1;
                            continue;
                        }
                        ++predecessors;
                        std::copy(balls, balls + count, prev);
                        prev[s] = from;
                        m_Board.Resort(prev, s);
                        const std::uint32_t index = m_Set.Find(m_Board.template Pack<Key>(prev));
                        // The backward step can build positions that the start never reaches, and
                        // these are not in the set. Won or marked ones are already queued.
                        if (index == None || m_Won[index] || canWin[index])
                            continue;
                        canWin[index] = 1;
                        queue.push_back(index);
                    }
                }
                m_Board.SetCell(at, SlideCell::Taken);
            }
            m_Board.Lift(balls);
        }
        m_Result.Predecessors = predecessors;
        // Without any win the queue is empty, so all positions count as dead ends and the nearest
        // is the start, at 0 moves.
        m_Result.DeadEnds = static_cast<std::int64_t>(states - queue.size());
        // Indices follow breadth-first order, so the first unmarked one is also a nearest dead
        // end.
        const auto first = std::find(canWin.begin(), canWin.end(), 0);
        if (first != canWin.end())
            m_Result.MovesToDeadEnd = Depth(static_cast<std::uint32_t>(first - canWin.begin()));
    }

    SolverBoard& m_Board;
    const SearchOptions& m_Options;
    SearchResult& m_Result;
    StateSet<Key> m_Set;
    std::vector<std::uint32_t> m_Parent;
    std::vector<std::uint8_t> m_Won;
    // Scratch space that each step overwrites; nothing in it survives from one step to the next.
    std::vector<std::int32_t> m_Balls, m_Next;
    std::size_t m_Limit = 0;
    bool m_IgnoreTargets = false;
    Stop m_Stopped = Stop::Exhausted;
};

template <class Visit>
void WithSearcher(SolverBoard& board, const SearchOptions& options, SearchResult& result, Visit&& visit)
{
    // Picks the narrower key where it fits, as one is stored per position. A board needing 65 bits
    // gets the 128-bit key; one needing 129 sets Problem and visit is not called.
    if (board.KeyBits() <= 64)
    {
        Searcher<std::uint64_t> searcher(board, options, result);
        visit(searcher);
    }
    else if (board.KeyBits() <= 128)
    {
        Searcher<unsigned __int128> searcher(board, options, result);
        visit(searcher);
    }
    else
        result.Problem = std::to_string(board.BallCount()) + " balls on " +
                         std::to_string(board.FloorCount()) + " cells are more than the solver takes";
}

} // namespace

SearchResult Search(const Data::LevelData& level, const SearchOptions& options)
{
    SearchResult result;
    SolverBoard board(level);
    result.Balls = board.BallCount();
    // A board with a problem is never searched, so only Balls and Problem are filled in.
    if (!board.Problem().empty())
    {
        result.Problem = board.Problem();
        return result;
    }
    WithSearcher(board, options, result, [](auto& searcher) { searcher.Run(); });
    return result;
}

FarthestResult ReachedPositions(const Data::LevelData& level, std::int64_t stateLimit, std::int32_t fromDepth,
                                std::int32_t toDepth)
{
    FarthestResult farthest;
    SearchResult result;
    SolverBoard board(level);
    if (!board.Problem().empty())
    {
        farthest.Problem = board.Problem();
        return farthest;
    }
    const SearchOptions options{stateLimit, true};
    WithSearcher(board, options, result,
                 [&](auto& searcher) { farthest = searcher.Reached(fromDepth, toDepth); });
    // Set when the keys would be too wide; no searcher ran then, and the list of positions is
    // empty.
    if (!result.Problem.empty())
        farthest.Problem = result.Problem;
    return farthest;
}

} // namespace Ostrin::Glidepot::Solver
