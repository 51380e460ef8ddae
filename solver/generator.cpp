/*
 * Makes levels by random trial and keeps the best of those that pass. Generate asks a Designer for
 * one attempt after another: grow a board, put balls on it, choose targets among the positions the
 * balls can reach, then check the result with a full search and, if asked, trim unused floor.
 * Levels already seen are dropped, and the rest compete by Score in batches, whose winner goes to
 * onLevel. The random choices draw on the Designer's single m_Random, so an added or reordered
 * draw changes everything that follows it.
 */
#include "solver/generator.h"

#include "solver/pack_rules.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

namespace
{

// TechniqueNamed casts an index of this list to a Technique and TechniqueName casts back, so the
// entries must stay in the order of the enum's values, with one for each.
constexpr std::array<const char*, 5> TechniqueNames = {"any", "walls", "parked", "temporary", "chain"};

// Orders by X, then Y, then Id, so that two balls compare equal only when all three numbers agree.
bool ByCell(const Data::PlayerData& a, const Data::PlayerData& b)
{
    return a.X != b.X ? a.X < b.X : a.Y != b.Y ? a.Y < b.Y : a.Id < b.Id;
}

// Every number of a level in list order, to tell repeats apart.
std::vector<std::int32_t> Flattened(const Data::LevelData& level)
{
    // Equal levels give equal numbers only if their lists are in the same order. PlaceTargets
    // sorts them through Canonicalize, and Trim and Recentre keep that order.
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

bool HasTechnique(Technique technique, const ShortestSolutions& s)
{
    // Without a solution length there is no share of stops to compute.
    if (s.Moves <= 0)
        return false;
    const double stopShare = double(s.MinBallStops) / double(s.Moves);
    switch (technique)
    {
    case Technique::Any:
        return true;
    case Technique::Walls:
        return s.MinBallStops == 0;
    case Technique::Parked:
        return s.MinBallStops >= 1 && s.MinTemporaryStops == 0;
    // Two stops in 10 moves reach the 0.2 limit exactly; the 1e-9 keeps rounding from failing such
    // a case. Whatever passes Chain passes here too, while Parked, which wants no temporary stops,
    // excludes both.
    case Technique::Temporary:
        return s.MinTemporaryStops >= 1 && stopShare >= 0.2 - 1e-9;
    case Technique::Chain:
        return s.MinTemporaryStops >= 2 && stopShare >= 0.4 - 1e-9;
    }
    return false;
}

// A qualified level with its score, held while the rest of its batch is still being made.
struct Candidate
{
    GeneratedLevel Generated;
    double Score = 0.0;
};

// Builds one level per Attempt. It keeps a reference to the options, which must outlive it;
// m_Random is the only state carried from one attempt to the next.
class Designer
{
public:
    explicit Designer(const GeneratorOptions& options) : m_Options(options), m_Random(options.Seed) {}

    // One attempt: a level that qualifies, or nothing.
    std::optional<GeneratedLevel> Attempt()
    {
        std::vector<Cell> cells = GrowBoard(m_Options.Shape, m_Options.Width, m_Options.Height, m_Random);
        // The grown board can have fewer cells than its box, so the bound of ImpossibleOptions is
        // tested again on the real count: 3 balls need 7 cells. It also leaves Placed enough cells
        // to draw from.
        if (static_cast<std::int32_t>(cells.size()) < 2 * m_Options.Balls + 1)
            return std::nullopt;
        Data::LevelData level = Placed(cells);
        if (!PlaceTargets(level))
            return std::nullopt;
        GeneratedLevel g;
        if (!Qualifies(level, g))
            return std::nullopt;
        // Trim needs the solution Qualifies has just stored in g, and may replace g as a whole, so
        // g.Level is filled in only afterwards.
        if (m_Options.Trim)
            Trim(level, g);
        Recentre(level);
        g.Level = std::move(level);
        return g;
    }

    // Ranks qualified levels, mainly by length. With 12 moves, 0.8 of the floor used, 3 ball stops
    // and a tenth of the positions dead ends, the score is 12 + 4 + 0.75 - 1 = 15.75. Shortest is
    // measured only when a technique is asked for, and a negative dead-end count is taken as 0.
    double Score(const GeneratedLevel& g) const
    {
        const double moves = double(g.Result.Solution.size());
        const double stops = g.Shortest.Moves > 0 ? double(g.Shortest.MinBallStops) / g.Shortest.Moves : 0.0;
        const double dead = g.Result.States > 0 ? double(std::max<std::int64_t>(0, g.Result.DeadEnds)) /
                                                      double(g.Result.States)
                                                : 0.0;
        return moves + 5.0 * g.UsedShare + 3.0 * stops - 10.0 * dead;
    }

private:
    // The board centred on the origin with the balls on random cells.
    Data::LevelData Placed(const std::vector<Cell>& cells)
    {
        std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const auto& [x, y] : cells)
        {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        // Columns 0 to 4 get offset -2 and become -2 to 2; columns 0 to 3 also get -2 and become
        // -2 to 1. Recentre has to round the same way, or equal boards would differ by a shift.
        const std::int32_t offsetX = -minX - (maxX - minX + 1) / 2, offsetY = -minY - (maxY - minY + 1) / 2;
        Data::LevelData level;
        for (const auto& [x, y] : cells)
            level.Fields.emplace_back(x + offsetX, y + offsetY);
        // Without a number of colours each ball gets its own. Ids go round from 1: five balls in
        // two colours get 1, 2, 1, 2, 1.
        const std::int32_t colours = m_Options.Colours > 0 ? m_Options.Colours : m_Options.Balls;
        std::vector<std::size_t> order(cells.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The first steps of a shuffle: the cell for ball i is drawn from those at index i or
        // later, so no two balls share a cell.
        for (std::int32_t i = 0; i < m_Options.Balls; ++i)
        {
            const auto pick =
                static_cast<std::size_t>(i + m_Random.Below(static_cast<std::int32_t>(order.size()) - i));
            std::swap(order[static_cast<std::size_t>(i)], order[pick]);
            const Data::FieldData& cell = level.Fields[order[static_cast<std::size_t>(i)]];
            level.Players.emplace_back(i % colours + 1, cell.X, cell.Y);
        }
        return level;
    }

    // The goal from the plan: among the reachable positions far enough away, one whose balls stand where
    // only a stopper holds a ball, when the technique asks for stoppers.
    bool PlaceTargets(Data::LevelData& level)
    {
        // A MaxMoves of 0 means no upper limit.
        const std::int32_t most = m_Options.MaxMoves > 0 ? m_Options.MaxMoves : INT32_MAX;
        const FarthestResult reached =
            ReachedPositions(level, m_Options.StateLimit, m_Options.MinMoves, most);
        // Goals are chosen only from a complete list of reachable positions.
        if (!reached.Complete || reached.Positions.empty())
            return false;
        std::set<Cell> floor, starts;
        for (const auto& f : level.Fields)
            floor.emplace(f.X, f.Y);
        for (const auto& p : level.Players)
            starts.emplace(p.X, p.Y);
        // True when all four neighbours are floor, so no edge of the floor can stop a ball on that
        // cell.
        const auto held = [&](const Data::PlayerData& b)
        {
            return floor.count({b.X + 1, b.Y}) && floor.count({b.X - 1, b.Y}) &&
                   floor.count({b.X, b.Y + 1}) && floor.count({b.X, b.Y - 1});
        };
        const bool wantsStoppers =
            m_Options.Needs == Technique::Temporary || m_Options.Needs == Technique::Chain;
        std::int32_t bestScore = -1;
        std::vector<const ReachedPosition*> best;
        for (const ReachedPosition& position : reached.Positions)
        {
            // Refuses a goal in which some ball stands on a start cell, even one that another ball
            // started from.
            if (std::any_of(position.Balls.begin(), position.Balls.end(),
                            [&](const Data::PlayerData& b) {
                                return starts.count({b.X, b.Y}) > 0;
                            }))
                continue;
            std::int32_t score = position.Depth;
            // Each held ball outweighs 99 moves of depth: depth 12 with two held balls scores 212
            // and beats depth 40 with one, 140.
            if (wantsStoppers)
                score += 100 * static_cast<std::int32_t>(
                                   std::count_if(position.Balls.begin(), position.Balls.end(), held));
            // A better score empties the list and an equal one adds to it, so the draw below is
            // among the best positions only. The pointers stay valid because reached is not
            // changed before the return.
            if (score > bestScore)
            {
                bestScore = score;
                best.clear();
            }
            if (score == bestScore)
                best.push_back(&position);
        }
        if (best.empty())
            return false;
        level.PlayerTargets =
            best[static_cast<std::size_t>(m_Random.Below(static_cast<std::int32_t>(best.size())))]->Balls;
        // The balls come in the order of the reached position, so the lists are sorted before
        // Flattened and the searches see them.
        Canonicalize(level);
        return true;
    }

    // Tests a level against every option and fills g along the way. The search comes first because
    // the later checks read its solution, counts and dead ends. When it returns false, g may be
    // partly filled and must not be used.
    bool Qualifies(const Data::LevelData& level, GeneratedLevel& g) const
    {
        g.Result = Search(level, {m_Options.StateLimit, true});
        const SearchResult& r = g.Result;
        if (r.Verdict != Gameplay::LevelVerdict::Solvable || !r.Complete)
            return false;
        const auto moves = static_cast<std::int32_t>(r.Solution.size());
        if (moves < m_Options.MinMoves || (m_Options.MaxMoves > 0 && moves > m_Options.MaxMoves))
            return false;
        // With NearDeadEnd 2, a dead end 2 moves away rejects the level and one 3 moves away does
        // not. With MaxDeadShare 0.25 and 400 positions, 100 dead ends pass and 101 do not.
        if (r.DeadEnds > 0 && (m_Options.NoDeadEnds || r.MovesToDeadEnd <= m_Options.NearDeadEnd ||
                               double(r.DeadEnds) > m_Options.MaxDeadShare * double(r.States)))
            return false;
        // A required dead end has to lie no more moves away than the solution is long.
        if (m_Options.NeedsDeadEnd && (r.DeadEnds <= 0 || r.MovesToDeadEnd > moves))
            return false;
        if (m_Options.Needs != Technique::Any)
        {
            g.Shortest = MeasureShortestSolutions(level, m_Options.StateLimit);
            // The measured solutions must be as long as the one the search found; otherwise their
            // stop counts say nothing about this solution.
            if (g.Shortest.Moves != moves || !HasTechnique(m_Options.Needs, g.Shortest))
                return false;
        }
        g.UsedShare = PlaySolution(level, r.Solution).UsedShare();
        if (m_Options.BallsNeeded && !BallsAreNeeded(level, m_Options.StateLimit))
            return false;
        return !m_Options.SharedColourNeeded || SharedColourNeeded(level, moves, m_Options.StateLimit);
    }

    // Takes away floor the solution does not use, the cells with the fewest floor neighbours first (nubs
    // before the middle of a room), while the floor stays in one piece and until the solution uses
    // TrimTo of it, so the board keeps its shape; keeps the result when the level still qualifies with as
    // many moves.
    void Trim(Data::LevelData& level, GeneratedLevel& g)
    {
        std::vector<Data::FieldData> unused = UnusedFloor(level, g.Result.Solution);
        if (unused.empty())
            return;
        std::set<Cell> cells;
        for (const auto& f : level.Fields)
            cells.emplace(f.X, f.Y);
        const auto neighbours = [&](const Data::FieldData& f)
        {
            return cells.count({f.X + 1, f.Y}) + cells.count({f.X - 1, f.Y}) + cells.count({f.X, f.Y + 1}) +
                   cells.count({f.X, f.Y - 1});
        };
        // Shuffles first and then sorts stably, so cells with equally many neighbours stay in
        // random order. The counts are those of the untrimmed board; they are not renewed as cells
        // go.
        for (std::size_t i = unused.size(); i > 1; --i)
            std::swap(unused[i - 1],
                      unused[static_cast<std::size_t>(m_Random.Below(static_cast<std::int32_t>(i)))]);
        std::stable_sort(unused.begin(), unused.end(),
                         [&](const Data::FieldData& a, const Data::FieldData& b)
                         { return neighbours(a) < neighbours(b); });
        // Stays fixed while trimming, since only unused cells are taken away. With 20 used cells,
        // trimming goes on at 26 cells (20 < 20.8) and stops at 25 (20 >= 20).
        const double used = double(cells.size() - unused.size());
        for (const auto& f : unused)
        {
            if (used >= TrimTo * double(cells.size()))
                break;
            std::set<Cell> without = cells;
            without.erase({f.X, f.Y});
            // The cell goes only if the largest connected part is still the whole floor; otherwise
            // it stays and the next one is tried.
            if (LargestPart({without.begin(), without.end()}).size() == without.size())
                cells = std::move(without);
        }
        Data::LevelData trimmed = level;
        trimmed.Fields.clear();
        for (const auto& [x, y] : cells)
            trimmed.Fields.emplace_back(x, y);
        GeneratedLevel t;
        // A removed cell becomes an edge that can stop balls in new places, so the trimmed level
        // may have other solutions or dead ends. It is tested from the start in its own t, and if
        // it fails or its length changes, the level and g stay as they were.
        if (Qualifies(trimmed, t) && t.Result.Solution.size() == g.Result.Solution.size())
        {
            level = std::move(trimmed);
            g = std::move(t);
        }
    }

    static constexpr double TrimTo = 0.8;

    // Trimming can leave the board off centre; the editor's grid centres it again.
    static void Recentre(Data::LevelData& level)
    {
        std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const auto& f : level.Fields)
        {
            minX = std::min(minX, f.X);
            maxX = std::max(maxX, f.X);
            minY = std::min(minY, f.Y);
            maxY = std::max(maxY, f.Y);
        }
        // The division rounds towards zero: columns 3 to 7 give dx = -5 / 2 - 3 = -5 and end at -2
        // to 2. The box comes from the floor alone, and balls and targets move by the same amount
        // to stay on their cells.
        const std::int32_t dx = -(maxX - minX + 1) / 2 - minX, dy = -(maxY - minY + 1) / 2 - minY;
        const auto move = [&](auto& cell)
        {
            cell.X += dx;
            cell.Y += dy;
        };
        std::for_each(level.Fields.begin(), level.Fields.end(), move);
        std::for_each(level.Players.begin(), level.Players.end(), move);
        std::for_each(level.PlayerTargets.begin(), level.PlayerTargets.end(), move);
    }

    const GeneratorOptions& m_Options;
    Random m_Random;
};

} // namespace

// Gives nothing for a name not in the list; the match is exact, including case.
std::optional<Technique> TechniqueNamed(const std::string& name)
{
    for (std::size_t i = 0; i < TechniqueNames.size(); ++i)
        if (name == TechniqueNames[i])
            return static_cast<Technique>(i);
    return std::nullopt;
}

const char* TechniqueName(Technique technique)
{
    return TechniqueNames[static_cast<std::size_t>(technique)];
}

// Gives the reason why no board can meet the options, or an empty string when none of the tests
// below finds one. Generate makes no attempt unless it is empty.
std::string ImpossibleOptions(const GeneratorOptions& o)
{
    const std::string box = std::to_string(o.Width) + "x" + std::to_string(o.Height);
    if (2 * o.Balls + 1 > o.Width * o.Height)
        return std::to_string(o.Balls) + " balls need " + std::to_string(2 * o.Balls + 1) +
               " cells to stand apart from their targets with room to move; a " + box + " board has " +
               std::to_string(o.Width * o.Height);
    if (o.Colours > o.Balls)
        return "more colours than balls";
    if (o.MaxMoves > 0 && o.MaxMoves < o.MinMoves)
        return "the most moves asked for are fewer than the least";
    const std::int32_t shorter = std::min(o.Width, o.Height), longer = std::max(o.Width, o.Height);
    if ((o.Shape == BoardMotif::Ring || o.Shape == BoardMotif::Cross) && shorter < 3)
        return std::string("a ") + MotifName(o.Shape) + " needs a board of at least 3x3; " + box +
               " is too small";
    if (o.Shape == BoardMotif::Ring &&
        2 * (o.Width + o.Height) - 4 + (o.Width - 2) * (o.Height - 2) < 2 * o.Balls + 1)
        return "a " + box + " ring cannot hold " + std::to_string(o.Balls) +
               " balls apart from their targets";
    if (o.Shape == BoardMotif::Bridge && longer < 5)
        return "two islands and a bridge need a board at least 5 cells long; " + box + " is too small";
    return {};
}

// Puts the lists into one fixed order, so that levels differing only in the order of their entries
// become identical.
void Canonicalize(Data::LevelData& level)
{
    std::sort(level.Fields.begin(), level.Fields.end(),
              [](const Data::FieldData& a, const Data::FieldData& b)
              { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    std::sort(level.Players.begin(), level.Players.end(), ByCell);
    std::sort(level.PlayerTargets.begin(), level.PlayerTargets.end(), ByCell);
}

// Returns the number of attempts made, 0 when the options are impossible. It stops once Count
// levels are kept, MaxAttempts is reached or onProgress returns false.
std::int64_t Generate(const GeneratorOptions& options,
                      const std::function<void(const GeneratedLevel&)>& onLevel,
                      const std::function<bool(const GeneratorProgress&)>& onProgress)
{
    if (!ImpossibleOptions(options).empty())
        return 0;
    Designer designer(options);
    std::set<std::vector<std::int32_t>> seen;
    GeneratorProgress progress;
    std::optional<Candidate> best;
    while (progress.Kept < options.Count && progress.Attempts < options.MaxAttempts)
    {
        ++progress.Attempts;
        std::optional<GeneratedLevel> g = designer.Attempt();
        // A level enters seen as soon as it qualifies, so one that loses its batch cannot come
        // back in a later one.
        if (g && seen.insert(Flattened(g->Level)).second)
        {
            g->Attempt = progress.Attempts;
            // Scored before the move below empties g. On a tie the earlier candidate stays.
            const double score = designer.Score(*g);
            if (!best || score > best->Score)
                best = Candidate{std::move(*g), score};
            // The length of the candidate with the best score, which need not be the longest one.
            progress.BestMoves = static_cast<std::int32_t>(best->Generated.Result.Solution.size());
            // With Candidates 5, every fifth new level closes a batch and the best of the five is
            // handed on. With 1 or less, each new level is handed on at once.
            if (++progress.Qualified >= std::max(1, options.Candidates))
            {
                onLevel(best->Generated);
                best.reset();
                ++progress.Kept;
                progress.Qualified = 0;
                progress.BestMoves = 0;
            }
        }
        // Called after every attempt, failed ones too, so the caller can stop a run that finds
        // nothing.
        if (onProgress && !onProgress(progress))
            break;
    }
    return progress.Attempts;
}

} // namespace Ostrin::Glidepot::Solver
