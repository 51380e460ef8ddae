#include "solver/search.h"

#include "solver/dead_end_pass.h"
#include "solver/slice_clock.h"
#include "solver/solver_board.h"
#include "solver/sort_in_steps.h"
#include "solver/state_set.h"

#include <algorithm>

namespace Ostrin::Glidepot::Solver
{

// One search, whatever its key type, as SearchJob drives it.
class SearchRun
{
public:
    virtual ~SearchRun() = default;
    // Works until done or until the clock passes `until` (or a cancel); true once done.
    virtual bool Step(std::chrono::steady_clock::time_point until, const std::atomic<bool>& cancel) = 0;
    virtual std::size_t MemoryBytes() const = 0;
};

namespace
{

using Clock = std::chrono::steady_clock;
// Most slides the forward search keeps for the dead-end pass (4 bytes each); past it the pass finds
// predecessors by walking the lines behind the balls instead.
constexpr std::size_t MostKeptSlides = std::size_t(6) << 20;

using Gameplay::AnalyzedMove;
using Gameplay::LevelVerdict;
using Gameplay::SlideCell;

constexpr std::uint32_t None = UINT32_MAX;
// The time a slice keeps for giving back a finished search's memory.
constexpr std::chrono::microseconds ReleaseTime{1000};

template <class Key>
class Searcher final : public SearchRun
{
public:
    Searcher(std::unique_ptr<SolverBoard> board, const SearchOptions& options, SearchResult& result)
        : Searcher(*board, options, result)
    {
        m_Owned = std::move(board);
    }
    Searcher(SolverBoard& board, const SearchOptions& options, SearchResult& result)
        : m_Board(board), m_Options(options), m_Result(result),
          m_Limit(static_cast<std::size_t>(std::clamp<std::int64_t>(options.StateLimit, 1, None - 1))),
          m_Set(board.KeyBits(), m_Limit), m_Balls(board.BallCount()), m_Next(board.BallCount()),
          m_Successors(std::size_t(4) * board.BallCount())
    {
    }

    void Run()
    {
        const std::atomic<bool> never{false};
        Step(Clock::time_point::max(), never);
    }

    bool Step(Clock::time_point until, const std::atomic<bool>& cancel) override
    {
        m_Clock.Start(until, cancel);
        Prepare();
        const Phase entered = m_Phase;
        for (;;)
        {
            if (cancel.load(std::memory_order_relaxed))
                return false;
            switch (m_Phase)
            {
            case Phase::Begin:
                m_Phase = Begin() ? Phase::Release : Phase::Expand;
                break;
            case Phase::Expand:
                if (!Expand())
                    return false;
                m_Phase = EndExpand() ? Phase::DeadEnds : Phase::Release;
                if (m_Phase == Phase::DeadEnds)
                    BeginDeadEnds();
                break;
            case Phase::DeadEnds:
                if (!(m_Pass ? m_Pass->Step(m_Clock) : FindDeadEnds()))
                    return false;
                EndDeadEnds(m_Pass ? m_Pass->CanWin() : m_CanWin);
                m_Phase = m_Options.KeepDeadEnds ? Phase::Table : Phase::Release;
                break;
            case Phase::Table:
                if (!KeepDeadEnds(m_Pass ? m_Pass->CanWin() : m_CanWin))
                    return false;
                m_Phase = Phase::Release;
                break;
            case Phase::Release:
                // Once done, the search gives back what it holds in one go (a few hundred microseconds
                // for a large one): in a slice with the time left for it, else at the start of the next.
                if (entered != Phase::Release && Clock::now() + ReleaseTime > until)
                    return false;
                m_Phase = Phase::Done;
                break;
            case Phase::Done:
                return true;
            }
        }
    }

    std::size_t MemoryBytes() const override
    {
        return m_Set.MemoryBytes() + m_Parent.capacity() * sizeof(std::uint32_t) + m_Won.capacity() +
               m_CanWin.capacity() + (m_Pass ? m_Pass->MemoryBytes() : 0) +
               (m_Queue.capacity() + m_Kept.Begin.capacity() + m_Kept.To.capacity()) * sizeof(std::uint32_t);
    }

    FarthestResult Reached(std::int32_t fromDepth, std::int32_t toDepth)
    {
        m_IgnoreTargets = true;
        Run();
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
    enum class Phase
    {
        Begin,
        Expand,
        DeadEnds,
        Table, // the dead ends' keys listed and sorted, in steps
        Release,
        Done,
    };

    enum class Stop
    {
        Exhausted, // every reachable position expanded
        FirstWin,
        Limit,
    };

    // Where a slice begins: the arrays the forward search grows get their room for it now.
    void Prepare()
    {
        if (m_Phase != Phase::Expand)
            return;
        m_Set.Prepare();
        m_Parent.ReserveAhead();
        if (m_KeepSlides)
        {
            m_Kept.Begin.ReserveAhead();
            m_Kept.To.ReserveAhead();
        }
    }

    // The start position; true when that already settles the search.
    bool Begin()
    {
        m_KeepSlides =
            m_Options.WholeGraph && m_Options.DeadEndPass && m_Options.KeepSlides && !m_IgnoreTargets;
        const std::vector<std::int32_t>& start = m_Board.StartBalls();
        bool added = false;
        m_Set.Insert(m_Board.template Pack<Key>(start.data()), added);
        m_Parent.push_back(None);
        m_Won.push_back(0);
        return !m_IgnoreTargets && m_Board.IsWon(start.data()) && FirstSlideWins();
    }

    // After the forward search; true when the dead-end analysis follows.
    bool EndExpand()
    {
        m_Result.States = static_cast<std::int64_t>(m_Set.Size());
        if (m_FirstWin != None)
        {
            m_Result.Verdict = LevelVerdict::Solvable;
            m_Result.Solution = PathTo(m_FirstWin);
        }
        else if (m_Result.Complete || m_Stopped == Stop::Exhausted)
            m_Result.Verdict = LevelVerdict::Unsolvable;
        return m_Result.Complete && !m_IgnoreTargets && m_Options.DeadEndPass;
    }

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

    // The forward search, from where the last slice stopped; false when the slice ended first. The first
    // won position found is m_FirstWin. A position's successors are generated and their slots prefetched
    // first, then inserted in order, so the numbering is that of one slide after the other.
    bool Expand()
    {
        const std::int32_t targets = m_Board.Winnable() && !m_IgnoreTargets ? m_Board.TargetCount() : -1;
        std::int32_t* balls = m_Balls.data();
        std::int64_t generated = m_Result.Generated, expanded = m_Result.Expanded;
        for (; m_Head < m_Set.Size() && m_Stopped == Stop::Exhausted; ++m_Head)
        {
            const std::uint32_t i = m_Head;
            if (m_Clock.Over())
            {
                m_Result.Generated = generated;
                m_Result.Expanded = expanded;
                return false;
            }
            if (m_KeepSlides)
                m_Kept.Begin.push_back(static_cast<std::uint32_t>(m_Kept.To.size()));
            if (m_Won[i])
                continue;
            const Key key = m_Set.KeyOf(i);
            m_Board.Unpack(key, balls);
            ++expanded;
            const std::int32_t held = Held(balls);
            std::size_t found = 0;
            m_Board.ForEachSlide(balls, key,
                                 [&](std::int32_t s, std::int32_t to, Key next)
                                 {
                                     Successor& successor = m_Successors[found++];
                                     successor.Packed = next;
                                     successor.Hash = StateSet<Key>::Hash(next);
                                     successor.Won = held - (m_Board.Holds(s, balls[s]) ? 1 : 0) +
                                                         (m_Board.Holds(s, to) ? 1 : 0) ==
                                                     targets;
                                     m_Set.Prefetch(successor.Hash);
                                 });
            std::size_t inserted = 0;
            for (std::size_t n = 0; n < found; ++n)
            {
                Successor& successor = m_Successors[n];
                ++generated;
                if (m_Set.Size() >= m_Limit && m_Set.Find(successor.Packed) == None)
                {
                    m_Stopped = Stop::Limit;
                    break;
                }
                bool added = false;
                const std::uint32_t index = m_Set.Insert(successor.Packed, successor.Hash, added);
                successor.Index = index;
                inserted = n + 1;
                if (!added)
                    continue;
                m_Parent.push_back(i);
                m_Won.push_back(successor.Won ? 1 : 0);
                if (successor.Won && m_FirstWin == None)
                {
                    m_FirstWin = index;
                    if (!m_Options.WholeGraph)
                    {
                        m_Stopped = Stop::FirstWin;
                        break;
                    }
                }
            }
            if (m_KeepSlides)
            {
                for (std::size_t n = 0; n < inserted; ++n)
                    m_Kept.To.push_back(m_Successors[n].Index);
                if (m_Kept.To.size() > MostKeptSlides)
                    DropSlides();
            }
        }
        m_Result.Generated = generated;
        m_Result.Expanded = expanded;
        m_Result.Complete = m_Stopped == Stop::Exhausted && (m_Options.WholeGraph || m_FirstWin == None);
        return true;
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

    void DropSlides()
    {
        m_KeepSlides = false;
        m_Kept = KeptSlides();
    }

    // The won positions can win; with the slides kept, the pass over them settles the others.
    void BeginDeadEnds()
    {
        if (m_KeepSlides)
        {
            m_Kept.Begin.push_back(static_cast<std::uint32_t>(m_Kept.To.size()));
            m_Pass = std::make_unique<DeadEndPass>(std::move(m_Won), std::move(m_Kept));
            return;
        }
        m_CanWin = std::move(m_Won);
        for (std::uint32_t i = 0; i < m_CanWin.size(); ++i)
            if (m_CanWin[i])
                m_Queue.push_back(i);
    }

    // Without kept slides, backward from the won positions: a position can still win when one of its
    // slides leads to one that can. A predecessor's ball stood on the free line behind its cell: when the
    // cell ahead of it stops a ball (no floor or a ball there), at any distance up to the cap on a run, else
    // only at exactly the cap's distance. Each line is walked once. False when the slice ended first.
    bool FindDeadEnds()
    {
        const std::int32_t count = m_Board.BallCount();
        std::int32_t* balls = m_Balls.data();
        std::int32_t* prev = m_Next.data();
        std::int64_t predecessors = m_Result.Predecessors;
        for (; m_QueueHead < m_Queue.size(); ++m_QueueHead)
        {
            if (m_Clock.Over())
            {
                m_Result.Predecessors = predecessors;
                return false;
            }
            m_Board.Unpack(m_Set.KeyOf(m_Queue[m_QueueHead]), balls);
            m_Board.Place(balls);
            for (std::int32_t s = 0; s < count; ++s)
            {
                const std::int32_t at = balls[s];
                m_Board.SetCell(at, SlideCell::Free);
                for (const EDirection d : SlideDirections)
                {
                    const Location& atCell = m_Board.FloorCell(at);
                    const bool stops =
                        m_Board.CellState(Ostrin::Extensions::MoveTo(atCell, d)) != SlideCell::Free;
                    const EDirection back = ::Extensions::OppositeDirection(d);
                    std::int32_t distance = 1;
                    for (Location cell = Ostrin::Extensions::MoveTo(atCell, back);
                         distance <= Gameplay::MaxSlideCells && m_Board.CellState(cell) == SlideCell::Free;
                         cell = Ostrin::Extensions::MoveTo(cell, back), ++distance)
                    {
                        if (!stops && distance < Gameplay::MaxSlideCells)
                            continue;
                        ++predecessors;
                        std::copy(balls, balls + count, prev);
                        prev[s] = m_Board.FloorAt(cell);
                        m_Board.Resort(prev, s);
                        const std::uint32_t index = m_Set.Find(m_Board.template Pack<Key>(prev));
                        if (index == None || m_CanWin[index])
                            continue;
                        m_CanWin[index] = 1;
                        m_Queue.push_back(index);
                    }
                }
                m_Board.SetCell(at, SlideCell::Taken);
            }
            m_Board.Lift(balls);
        }
        m_Result.Predecessors = predecessors;
        return true;
    }

    void EndDeadEnds(const std::vector<std::uint8_t>& canWin)
    {
        m_Result.DeadEnds = static_cast<std::int64_t>(std::count(canWin.begin(), canWin.end(), 0));
        if (m_Pass)
            m_Result.Predecessors = m_Pass->SlidesRead();
        const auto first = std::find(canWin.begin(), canWin.end(), 0);
        if (first != canWin.end())
            m_Result.MovesToDeadEnd = Depth(static_cast<std::uint32_t>(first - canWin.begin()));
        m_Result.DeadEndKeys.reserve(m_Options.KeepDeadEnds ? static_cast<std::size_t>(m_Result.DeadEnds)
                                                            : 0);
    }

    // The dead ends' keys in m_Result.DeadEndKeys, ascending; false when the slice ended first.
    bool KeepDeadEnds(const std::vector<std::uint8_t>& canWin)
    {
        const auto states = static_cast<std::uint32_t>(m_Set.Size());
        for (; m_Listed < states; ++m_Listed)
        {
            if (m_Clock.Over())
                return false;
            if (!canWin[m_Listed])
                m_Result.DeadEndKeys.push_back(static_cast<PositionKey>(m_Set.KeyOf(m_Listed)));
            if (m_Listed + 1 == states)
                m_Sort.Start(m_Result.DeadEndKeys);
        }
        return m_Sort.Step(m_Clock);
    }

    // A slide of the position being expanded, before it is inserted.
    struct Successor
    {
        Key Packed;
        std::uint64_t Hash;
        bool Won;
        std::uint32_t Index; // its number once inserted
    };

    std::unique_ptr<SolverBoard> m_Owned;
    SolverBoard& m_Board;
    const SearchOptions m_Options;
    SearchResult& m_Result;
    const std::size_t m_Limit;
    StateSet<Key> m_Set;
    LargeVector<std::uint32_t> m_Parent;
    std::vector<std::uint8_t> m_Won;
    std::vector<std::int32_t> m_Balls, m_Next;
    std::vector<Successor> m_Successors;
    // The dead-end pass: over the forward search's slides when it kept them (m_Pass), else by walking
    // lines from the queue of positions that can win (m_CanWin, m_Queue).
    KeptSlides m_Kept;
    bool m_KeepSlides = false;
    std::unique_ptr<DeadEndPass> m_Pass;
    std::vector<std::uint8_t> m_CanWin;
    LargeVector<std::uint32_t> m_Queue;
    std::uint32_t m_Head = 0;
    std::uint32_t m_FirstWin = None;
    std::size_t m_QueueHead = 0;
    std::uint32_t m_Listed = 0;
    SortInSteps<PositionKey> m_Sort;
    SliceClock m_Clock;
    Phase m_Phase = Phase::Begin;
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

SearchJob::SearchJob(const Data::LevelData& level, const SearchOptions& options)
{
    auto board = std::make_unique<SolverBoard>(level);
    m_Result.Balls = board->BallCount();
    if (!board->Problem().empty())
        m_Result.Problem = board->Problem();
    else if (board->KeyBits() <= 64)
        m_Run = std::make_unique<Searcher<std::uint64_t>>(std::move(board), options, m_Result);
    else if (board->KeyBits() <= 128)
        m_Run = std::make_unique<Searcher<unsigned __int128>>(std::move(board), options, m_Result);
    else
        m_Result.Problem = std::to_string(board->BallCount()) + " balls on " +
                           std::to_string(board->FloorCount()) + " cells are more than the solver takes";
    m_Done = !m_Run;
}

SearchJob::~SearchJob() = default;

bool SearchJob::Step(std::chrono::steady_clock::time_point until)
{
    if (m_Done)
        return true;
    if (Cancelled())
        return false;
    m_Done = m_Run->Step(until, m_Cancelled);
    if (m_Done)
        m_Run.reset(); // the positions are no longer needed: the result holds the answer
    return m_Done;
}

std::size_t SearchJob::MemoryBytes() const
{
    return (m_Run ? m_Run->MemoryBytes() : 0) + m_Result.DeadEndKeys.capacity() * sizeof(PositionKey);
}

SearchResult Search(const Data::LevelData& level, const SearchOptions& options)
{
    SearchJob job(level, options);
    job.Step(std::chrono::steady_clock::time_point::max());
    return job.TakeResult();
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
