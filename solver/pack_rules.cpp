/*
 * Solves and measures the levels of a pack, then lists where the results break the pack's rules.
 * AnalyzePack comes first, since CheckPack reads the Result, Difficulty and Figures it stores in
 * each level. A Checker walks those stored values and gathers the problems in one list. The
 * first-idea rule goes further and searches changed copies of a few levels, through BallsAreNeeded
 * and SharedColourNeeded, so a whole-pack check can take solver time of its own. Levels are
 * numbered from 1 in the rules and messages but sit from index 0 in the vector.
 */
#include "solver/pack_rules.h"

#include "solver/difficulty.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace Ostrin::Glidepot::Solver
{

// The 1e-9 lets a level exactly on the share pass despite rounding. At a share of 0.20, 10 moves
// need 2 ball stops and 11 moves need 3, since 2.2 is not reached by 2.
bool LevelFigures::NeedsStoppers() const
{
    return Shortest.Moves > 0 && Shortest.MinTemporaryStops >= 1 &&
           Shortest.MinBallStops >= PackRules::StopShare * Shortest.Moves - 1e-9;
}

namespace
{

// Reads level.Result, so the search must have run already. A level that is not solvable gets its
// outline and kind alone; the other figures keep their defaults, among them an empty Shape, which
// Copies skips.
LevelFigures Measure(const PackLevel& level, std::int64_t stateLimit)
{
    LevelFigures f;
    const SearchResult& r = level.Result;
    const std::vector<Cell> floor = FloorOf(level.Level);
    f.Outline = Outline(floor);
    f.Kind = KindOf(floor);
    if (r.Verdict != Gameplay::LevelVerdict::Solvable)
        return f;
    f.Shortest = MeasureShortestSolutions(level.Level, stateLimit);
    f.Play = PlaySolution(level.Level, r.Solution);
    f.Shape = SolutionShape(level.Level, r.Solution);
    // A search cut off by the limit has counted part of the graph, so its share would mislead;
    // DeadShare then stays 0 and the settled rule reports the level instead.
    if (r.Complete && r.States > 0 && r.DeadEnds > 0)
        f.DeadShare = double(r.DeadEnds) / double(r.States);
    return f;
}

// Workers draw the next index from a shared counter, so an index is handed out once and a slow
// level does not hold up the others. Levels finish in no fixed order, so `work` must write to its
// own level alone. The call returns after the pool has joined, which lets AnalyzePack rely on the
// first pass being complete before it starts the second.
void ForEachLevel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    const auto run = [&]
    {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    // At least one worker even when `threads` is 0, and no more than there are levels. The calling
    // thread is one of them: 8 threads for 3 levels start 2 in the pool.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 1; t < n; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
}

} // namespace

void AnalyzePack(std::vector<PackLevel>& levels, std::int64_t stateLimit, unsigned threads)
{
    ForEachLevel(levels.size(), threads,
                 [&](std::size_t i)
                 {
                     // The order matters: Difficulty and Measure both take the Result stored here.
                     levels[i].Result = Search(levels[i].Level, {stateLimit, true});
                     levels[i].Difficulty = Difficulty(levels[i].Result);
                     levels[i].Figures = Measure(levels[i], stateLimit);
                 });
    // Floors are built once, before the second pass, whose threads share them read-only while each
    // call changes just its own level's Figures.
    std::vector<std::vector<Cell>> floors;
    for (const PackLevel& level : levels)
        floors.push_back(FloorOf(level.Level));
    ForEachLevel(levels.size(), threads,
                 [&](std::size_t i)
                 {
                     LevelFigures& f = levels[i].Figures;
                     // Only earlier boards are compared, so of two alike it is the later one that
                     // gets the overlap. With equal overlaps the earliest board stays in
                     // OverlapWith, because a later one must be strictly larger to replace it.
                     for (std::size_t j = 0; j < i; ++j)
                     {
                         // The overlap is at most the smaller board's share of the larger one.
                         const double bound = double(std::min(floors[i].size(), floors[j].size())) /
                                              double(std::max(floors[i].size(), floors[j].size()));
                         // Saves the costly comparison when it cannot raise the maximum: floors of
                         // 20 and 40 cells overlap by at most 0.5, so they are skipped once 0.6
                         // has been found.
                         if (bound <= f.Overlap)
                             continue;
                         const double overlap = Overlap(floors[j], floors[i]);
                         if (overlap > f.Overlap)
                         {
                             f.Overlap = overlap;
                             f.OverlapWith = static_cast<std::int32_t>(j + 1);
                         }
                     }
                 });
}

Data::LevelData Mirrored(const Data::LevelData& level, bool reverseX, bool reverseY)
{
    // The map builder mirrors about the largest field cell, with -1 as the least.
    std::int32_t maxX = -1, maxY = -1;
    // The maxima come from the fields alone, and balls and targets are flipped about the same
    // values, so they stay on their cells. With fields at X 2 to 5, a reversed X takes 5 to 0 and
    // 2 to 3.
    for (const auto& f : level.Fields)
    {
        maxX = std::max(maxX, f.X);
        maxY = std::max(maxY, f.Y);
    }
    Data::LevelData mirrored = level;
    const auto flip = [&](auto& cell)
    {
        if (reverseX)
            cell.X = maxX - cell.X;
        if (reverseY)
            cell.Y = maxY - cell.Y;
    };
    std::for_each(mirrored.Fields.begin(), mirrored.Fields.end(), flip);
    std::for_each(mirrored.Players.begin(), mirrored.Players.end(), flip);
    std::for_each(mirrored.PlayerTargets.begin(), mirrored.PlayerTargets.end(), flip);
    return mirrored;
}

namespace
{

// Running out of states counts as no win, so BallsNeeded takes a ball as needed when the limit
// leaves the question open.
bool Winnable(const Data::LevelData& level, std::int64_t stateLimit)
{
    return Search(level, {stateLimit, false}).Verdict == Gameplay::LevelVerdict::Solvable;
}

} // namespace

// Takes out each ball together with one target of its colour, trying those targets in turn until
// the rest can be won. The ball is needed when no such removal works, which includes a ball that
// has no target of its colour. The cost is up to one search for each pair of ball and matching
// target.
std::int32_t BallsNeeded(const Data::LevelData& level, std::int64_t stateLimit)
{
    std::int32_t needed = 0;
    for (std::size_t b = 0; b < level.Players.size(); ++b)
    {
        bool winsWithout = false;
        for (std::size_t t = 0; t < level.PlayerTargets.size() && !winsWithout; ++t)
        {
            if (level.PlayerTargets[t].Id != level.Players[b].Id)
                continue;
            Data::LevelData without = level;
            without.Players.erase(without.Players.begin() + static_cast<std::ptrdiff_t>(b));
            without.PlayerTargets.erase(without.PlayerTargets.begin() + static_cast<std::ptrdiff_t>(t));
            winsWithout = Winnable(without, stateLimit);
        }
        needed += winsWithout ? 0 : 1;
    }
    return needed;
}

// Doubling avoids rounding down the half: 3 balls need 2 of them, and 4 balls also need 2. A level
// without balls passes.
bool BallsAreNeeded(const Data::LevelData& level, std::int64_t stateLimit)
{
    return 2 * BallsNeeded(level, stateLimit) >= static_cast<std::int32_t>(level.Players.size());
}

bool SharedColourNeeded(const Data::LevelData& level, std::int32_t moves, std::int64_t stateLimit)
{
    std::int32_t spare = 0;
    for (const auto& p : level.Players)
        spare = std::max(spare, p.Id);
    // One above the largest ball colour, so no ball has it yet: colours 0, 2 and 2 give 3.
    ++spare;
    for (std::size_t a = 0; a < level.Players.size(); ++a)
        for (std::size_t b = a + 1; b < level.Players.size(); ++b)
        {
            if (level.Players[a].Id != level.Players[b].Id)
                continue;
            // Ball b gets a colour of its own, and so does each target of the colour in turn: the pairing
            // the player chose. Some pairing that costs moves makes the choice part of the puzzle.
            for (std::size_t t = 0; t < level.PlayerTargets.size(); ++t)
            {
                if (level.PlayerTargets[t].Id != level.Players[a].Id)
                    continue;
                Data::LevelData apart = level;
                apart.Players[b].Id = spare;
                apart.PlayerTargets[t].Id = spare;
                // `moves` must be the level's own optimal count, as a longer solution here shows
                // that this pairing costs something. A search that hits the limit also counts as a
                // difference. The first pairing that differs settles the answer, so False is the
                // slow case: it has tried them all.
                const SearchResult r = Search(apart, {stateLimit, false});
                if (r.Verdict != Gameplay::LevelVerdict::Solvable ||
                    static_cast<std::int32_t>(r.Solution.size()) > moves)
                    return true;
            }
        }
    return false;
}

namespace
{

using Rules = PackRules;

// Rounded to whole percent, so a message can show equal numbers on both sides of a broken limit:
// 0.253 against 0.25 reads as 25 % twice. The rules compare the unrounded values.
std::string Percent(double share)
{
    return std::to_string(static_cast<std::int32_t>(std::lround(share * 100.0))) + " %";
}

// One decimal, made by putting the point before the last digit of ten times the value: 12.34 gives
// 123 and "12.3". A single digit needs the leading zero: 0.4 gives 4 and "0.4". Meant for values
// from 0 up.
std::string Number(double v)
{
    const std::string text = std::to_string(std::lround(v * 10.0));
    return text.size() > 1 ? text.substr(0, text.size() - 1) + "." + text.back() : "0." + text;
}

bool InsideBackground(const Data::LevelData& level)
{
    const auto inside = [](std::int32_t v) { return v >= Rules::BackgroundMin && v <= Rules::BackgroundMax; };
    const auto cellInside = [&](const auto& c) { return inside(c.X) && inside(c.Y); };
    return std::all_of(level.Fields.begin(), level.Fields.end(), cellInside) &&
           std::all_of(level.Players.begin(), level.Players.end(), cellInside) &&
           std::all_of(level.PlayerTargets.begin(), level.PlayerTargets.end(), cellInside);
}

// Holds a reference to the levels, so they must outlive it. The checks append to m_Problems in the
// order they run, and number 0 marks a problem of the whole pack.
class Checker
{
public:
    explicit Checker(const std::vector<PackLevel>& levels)
        : m_Levels(levels), m_Count(static_cast<std::int32_t>(levels.size()))
    {
    }

    // Moves the list out, so call it once, after the checks.
    std::vector<PackProblem> Problems() { return std::move(m_Problems); }

    void EachLevel()
    {
        for (std::int32_t n = 1; n <= m_Count; ++n)
        {
            const PackLevel& level = At(n);
            const SearchResult& r = level.Result;
            // The chain gives at most one settled problem per level, the most basic first. The
            // last case has a win, but its dead ends are not fully counted.
            if (!r.Problem.empty())
                Add(n, "settled", "cannot be searched: " + r.Problem);
            else if (r.Verdict == Gameplay::LevelVerdict::Unsolvable)
                Add(n, "settled", "is not solvable");
            else if (r.Verdict == Gameplay::LevelVerdict::Unknown)
                Add(n, "settled", "is unknown: the state limit was reached before a win was found");
            else if (!r.Complete)
                Add(n, "settled", "has unknown dead ends: the state limit was reached");
            Background(n);
        }
    }

    void WholePack()
    {
        if (m_Count < Rules::MinLevels)
            Add(0, "count",
                "has " + std::to_string(m_Count) + " levels, fewer than " + std::to_string(Rules::MinLevels));
        // The checks below need a level: Moves(1) reads the first one and Trimmed takes a median,
        // which would index outside an empty list.
        if (m_Count == 0)
            return;
        if (Moves(1) != 1)
            Add(1, "tutorial", "is the one-swipe tutorial but needs " + std::to_string(Moves(1)) + " moves");
        for (std::int32_t n = 1; n <= std::min(m_Count, Rules::NoDeadEndLevels); ++n)
            if (At(n).Result.DeadEnds > 0)
                Add(n, "early-dead",
                    "has " + std::to_string(At(n).Result.DeadEnds) + " dead ends; levels 1-" +
                        std::to_string(Rules::NoDeadEndLevels) + " have none");
        for (std::int32_t n = 1; n <= m_Count; ++n)
        {
            const PackLevel& level = At(n);
            const SearchResult& r = level.Result;
            if (level.Figures.DeadShare > Rules::MaxDeadShare)
                Add(n, "dead-share",
                    "has " + Percent(level.Figures.DeadShare) + " dead ends, more than " +
                        Percent(Rules::MaxDeadShare));
            if (r.Complete && r.DeadEnds > 0 && r.MovesToDeadEnd <= Rules::NearDeadEnd)
                Add(n, "dead-start",
                    "has a dead end " + std::to_string(r.MovesToDeadEnd) +
                        " swipes from the start; none within " + std::to_string(Rules::NearDeadEnd));
        }
        // The lower bound is held at 1 for packs shorter than HardLevels. With 80 levels the check
        // covers 66 to 80.
        for (std::int32_t n = std::max(1, m_Count - Rules::HardLevels + 1); n <= m_Count; ++n)
            if (Moves(n) < Rules::HardMoves)
                Add(n, "hard-end",
                    "needs " + std::to_string(Moves(n)) + " moves; the last " +
                        std::to_string(Rules::HardLevels) + " levels need at least " +
                        std::to_string(Rules::HardMoves));
        Curve();
        Idea();
        Copies();
        Trimmed();
        Variety();
        FirstIdeas();
        Colours();
    }

private:
    const PackLevel& At(std::int32_t n) const { return m_Levels[static_cast<std::size_t>(n - 1)]; }
    std::int32_t Moves(std::int32_t n) const
    {
        return static_cast<std::int32_t>(At(n).Result.Solution.size());
    }
    void Add(std::int32_t n, const char* rule, std::string text)
    {
        m_Problems.push_back({n, rule, std::move(text)});
    }

    void Background(std::int32_t n)
    {
        // The unmirrored board comes first, so the message speaks of mirroring only when the level
        // fits as built. Mirroring can push a fitting board out: X from -3 to 9 becomes 12 to 0,
        // past the limit of 9. One problem per level is enough, hence the return.
        for (const bool reverseX : {false, true})
            for (const bool reverseY : {false, true})
                if (!InsideBackground(Mirrored(At(n).Level, reverseX, reverseY)))
                {
                    Add(n, "background",
                        std::string("leaves the 20x20 background (cells -10..9)") +
                            (reverseX || reverseY ? " when mirrored" : ""));
                    return;
                }
    }

    // Rests and dips against the hardest level before each one.
    void Curve()
    {
        // The running maximum is raised after the tests, so a level is measured against those
        // before it, and a rest does not lower the bar. With a hardest of 10, a difficulty of 6 is
        // a rest, 7.2 is a dip and 8 is neither.
        double hardest = 0.0;
        // One entry more than there are levels, so that it is indexed by level number; entry 0 is
        // unused.
        std::vector<bool> rest(static_cast<std::size_t>(m_Count + 1), false);
        for (std::int32_t n = 1; n <= m_Count; ++n)
        {
            const double d = At(n).Difficulty;
            rest[static_cast<std::size_t>(n)] = n > 1 && d <= hardest * Rules::RestShare;
            if (!rest[static_cast<std::size_t>(n)] && d < hardest * (1.0 - Rules::DipShare))
                Add(n, "dip",
                    "is much easier (" + Number(d) + ") than a level before it (" + Number(hardest) +
                        ") but not a rest (at most " + Number(hardest * Rules::RestShare) + ")");
            hardest = std::max(hardest, d);
        }
        // Blocks are 11-18, 19-26 and so on, and an incomplete one at the end is not checked: with
        // 80 levels the last is 67-74.
        for (std::int32_t first = Rules::RestAfter + 1; first + Rules::RestEvery - 1 <= m_Count;
             first += Rules::RestEvery)
        {
            const std::int32_t last = first + Rules::RestEvery - 1;
            bool any = false;
            for (std::int32_t n = first; n <= last; ++n)
                any = any || rest[static_cast<std::size_t>(n)];
            if (!any)
                Add(first, "rests",
                    "starts levels " + std::to_string(first) + "-" + std::to_string(last) +
                        " without a rest (a level at most " + Percent(Rules::RestShare) +
                        " of the hardest before it)");
        }
        if (m_Count >= Rules::FinaleLevels)
        {
            std::vector<std::int32_t> moves;
            for (std::int32_t n = m_Count - Rules::FinaleLevels + 1; n <= m_Count; ++n)
                moves.push_back(Moves(n));
            std::sort(moves.begin(), moves.end());
            // The mean of the two middle values is the median because FinaleLevels is even; an odd
            // count would need the single middle one. For 20 levels these are the sorted entries 9
            // and 10.
            const double median = (moves[moves.size() / 2 - 1] + moves[moves.size() / 2]) / 2.0;
            if (median < Rules::FinaleMedian || moves.back() < Rules::FinaleHardest)
                Add(0, "finale",
                    "ends with a median of " + Number(median) + " moves and a hardest of " +
                        std::to_string(moves.back()) + " over its last " +
                        std::to_string(Rules::FinaleLevels) + " levels; at least " +
                        std::to_string(Rules::FinaleMedian) + " and " + std::to_string(Rules::FinaleHardest));
        }
    }

    void Idea()
    {
        // Blocks of four start at 12, 16, 20 and so on, and one level in each may do without
        // stoppers. Levels left over at the end are not checked: with 80 levels the last block is
        // 76-79.
        for (std::int32_t first = Rules::IdeaFrom; first + 3 <= m_Count; first += 4)
        {
            std::int32_t without = 0;
            for (std::int32_t n = first; n < first + 4; ++n)
                without += At(n).Figures.NeedsStoppers() ? 0 : 1;
            if (without > 1)
                Add(first, "idea",
                    "starts levels " + std::to_string(first) + "-" + std::to_string(first + 3) +
                        ", of which " + std::to_string(without) +
                        " can be solved without ball-stopped slides for " + Percent(Rules::StopShare) +
                        " of the moves and a temporary stopper");
        }
    }

    void Copies()
    {
        // Maps a shape to the first level that has it. emplace leaves an existing entry alone, so
        // a third level with the same shape is also reported against the first.
        std::map<std::string, std::int32_t> shapes;
        for (std::int32_t n = 1; n <= m_Count; ++n)
        {
            const LevelFigures& f = At(n).Figures;
            if (f.Overlap >= Rules::NearCopy)
                Add(n, "near-copy",
                    "overlaps level " + std::to_string(f.OverlapWith) + " by " + Percent(f.Overlap) +
                        "; at most " + Percent(Rules::NearCopy) + " below");
            // Levels without a solution have an empty shape and would otherwise be reported as
            // copies of one another.
            if (f.Shape.empty())
                continue;
            const auto [it, added] = shapes.emplace(f.Shape, n);
            if (!added)
                Add(n, "same-shape",
                    "has the solution shape of level " + std::to_string(it->second) + " (" + f.Shape + ")");
        }
    }

    void Trimmed()
    {
        std::vector<double> shares;
        for (const PackLevel& level : m_Levels)
            shares.push_back(level.Figures.Play.UsedShare());
        std::sort(shares.begin(), shares.end());
        // An even count takes the mean of the two middle shares: 0.6, 0.7, 0.8 and 0.9 give 0.75.
        // Unsolved levels take part too, with the share of a default SolutionPlay.
        const std::size_t mid = shares.size() / 2;
        const double median = shares.size() % 2 ? shares[mid] : (shares[mid - 1] + shares[mid]) / 2.0;
        if (median < Rules::TrimmedShare - 1e-9)
            Add(0, "trimmed",
                "has a median of " + Percent(median) + " of the floor used by the solutions; at least " +
                    Percent(Rules::TrimmedShare));
    }

    void Variety()
    {
        std::set<std::vector<Cell>> outlines;
        std::int32_t rings = 0, corridors = 0, bridges = 0, symmetric = 0;
        for (const PackLevel& level : m_Levels)
        {
            outlines.insert(level.Figures.Outline);
            // The kinds are counted independently, so one board may add to several of them.
            rings += level.Figures.Kind.Ring;
            corridors += level.Figures.Kind.Corridor;
            bridges += level.Figures.Kind.Bridge;
            symmetric += level.Figures.Kind.Symmetric;
        }
        if (static_cast<std::int32_t>(outlines.size()) < Rules::MinOutlines)
            Add(0, "variety",
                "has " + std::to_string(outlines.size()) + " board outlines, fewer than " +
                    std::to_string(Rules::MinOutlines));
        for (const auto& [count, kind] : {std::pair{rings, "ring"}, std::pair{corridors, "corridor"},
                                          std::pair{bridges, "bridge"}, std::pair{symmetric, "symmetric"}})
            if (count < Rules::MinOfKind)
                Add(0, "variety",
                    "has " + std::to_string(count) + " " + kind + " boards, fewer than " +
                        std::to_string(Rules::MinOfKind));
    }

    void FirstIdeas()
    {
        // Gives the number of the first level that has the idea, or 0 when there is none, which
        // the loop below skips.
        const auto first = [&](const std::function<bool(const PackLevel&)>& has)
        {
            for (std::int32_t n = 1; n <= m_Count; ++n)
                if (has(At(n)))
                    return n;
            return 0;
        };
        // Matches exactly that many balls: a level with 5 is not the first level for either 3 or
        // 4.
        const auto balls = [](std::size_t count)
        { return [count](const PackLevel& l) { return l.Level.Players.size() == count; }; };
        const auto shared = [](const PackLevel& l)
        {
            std::set<std::int32_t> ids;
            for (const auto& p : l.Level.Players)
                if (!ids.insert(p.Id).second)
                    return true;
            return false;
        };
        const auto dead = [](const PackLevel& l) { return l.Result.DeadEnds > 0; };
        struct Idea
        {
            // Needed is kept as a function because it may run searches; it is called for the one
            // level found, and only after that level has passed the move limit. An idea therefore
            // yields at most one problem.
            const char* Name;
            std::int32_t Level;
            std::function<bool(const PackLevel&)> Needed;
        };
        // These extra searches use the default limit, whatever limit AnalyzePack was given.
        const std::int64_t limit = DefaultStateLimit;
        const Idea ideas[] = {
            {"3 balls", first(balls(3)), [&](const PackLevel& l) { return BallsAreNeeded(l.Level, limit); }},
            {"4 balls", first(balls(4)), [&](const PackLevel& l) { return BallsAreNeeded(l.Level, limit); }},
            {"two balls of one colour", first(shared),
             [&](const PackLevel& l) {
                 return SharedColourNeeded(l.Level, static_cast<std::int32_t>(l.Result.Solution.size()),
                                           limit);
             }},
            {"dead ends", first(dead),
             [](const PackLevel& l)
             { return l.Result.MovesToDeadEnd <= static_cast<std::int32_t>(l.Result.Solution.size()); }},
        };
        for (const Idea& idea : ideas)
        {
            if (idea.Level == 0)
                continue;
            const std::string what = std::string("is the first level with ") + idea.Name;
            if (Moves(idea.Level) > Rules::FirstIdeaMoves)
                Add(idea.Level, "first-idea",
                    what + " but needs " + std::to_string(Moves(idea.Level)) + " moves; at most " +
                        std::to_string(Rules::FirstIdeaMoves));
            else if (!idea.Needed(At(idea.Level)))
                Add(idea.Level, "first-idea", what + " but can do without it");
        }
    }

    void Colours()
    {
        std::set<std::int32_t> colours;
        bool sharedColour = false;
        for (const PackLevel& level : m_Levels)
        {
            // Starts afresh for each level: a colour used in two levels is not shared, but a
            // second ball of it within one level fails to insert and sets the flag for good.
            std::set<std::int32_t> inLevel;
            for (const auto& p : level.Level.Players)
            {
                colours.insert(p.Id);
                sharedColour = !inLevel.insert(p.Id).second || sharedColour;
            }
        }
        if (colours.size() < 2)
            Add(0, "colours", "uses fewer than two ball colours");
        if (!sharedColour)
            Add(0, "colours", "has no level with two balls of one colour");
    }

    const std::vector<PackLevel>& m_Levels;
    std::int32_t m_Count;
    std::vector<PackProblem> m_Problems;
};

} // namespace

std::vector<PackProblem> CheckPack(const std::vector<PackLevel>& levels, bool wholePack)
{
    // `levels` must be in playing order and already analysed. Problems of single levels come first
    // in the list; pass wholePack as false for a selection of levels, where counts and positions
    // in the pack mean nothing.
    Checker checker(levels);
    checker.EachLevel();
    if (wholePack)
        checker.WholePack();
    return checker.Problems();
}

} // namespace Ostrin::Glidepot::Solver
