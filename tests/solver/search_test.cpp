// The solver's search: shortest solutions, verdicts, positions counted with interchangeable balls, the
// state limit and the dead-end analysis, on boards small enough to check by hand; and the shipped levels
// mirrored as later passes show them.
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/pack_rules.h"
#include "solver/search.h"
#include "tests/support/ascii_level.h"

#include <gtest/gtest.h>

namespace
{
using Ostrin::Location;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;
using Ostrin::Glidepot::Gameplay::AnalyzedMove;
using Ostrin::Glidepot::Gameplay::LevelVerdict;
using Ostrin::Glidepot::Solver::Search;
using Ostrin::Glidepot::Solver::SearchOptions;
using TestSupport::AsciiLevel;

// A row of cells 0..last with the ball at 0 and its target at `target`.
LevelData Corridor(int last, int target)
{
    LevelData level;
    // The range includes `last`, so Corridor(150, 100) has 151 cells. With nothing in the way,
    // only the cap of 100 cells on a run can stop the ball at x = 100; a target at 150 takes a
    // second slide of 50 cells.
    for (int x = 0; x <= last; ++x)
        level.Fields.emplace_back(x, 0);
    level.Players.emplace_back(1, 0, 0);
    level.PlayerTargets.emplace_back(1, target, 0);
    return level;
}

// One board with the answers expected of a search of its whole graph.
struct Case
{
    const char* Name;
    LevelData Level;
    LevelVerdict Verdict;
    // Empty when the level is unsolvable. Each entry is the cell a ball leaves and the direction
    // it slides.
    std::vector<AnalyzedMove> Solution;
    // -1 leaves the count unchecked. A board whose start already counts as won has 1 state, as its
    // start is not expanded, even though the solution still holds one slide.
    std::int64_t States;
    // -1 leaves both this and MovesToDeadEnd unchecked; 0 is a real expectation that every
    // position can still win.
    std::int64_t DeadEnds;
    // Fewest slides from the start to a position that can no longer win: 0 when the start is one
    // already, -1 when there is none.
    std::int32_t MovesToDeadEnd;
};

TEST(SolverSearch, VerdictSolutionStatesAndDeadEnds)
{
    // Boards are drawn with the top row first, so the last string is y = 0 and Forward adds one to
    // y. Digits are balls, capitals the targets of the same colour (A for 1, B for 2), a small
    // letter a ball on its own target and a space a hole.
    const Case cases[] = {
        {"slide to a target at the wall",
         AsciiLevel({"1..A"}),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}},
         2,
         0,
         -1},
        {"a target the ball always slides past", AsciiLevel({"1.A."}), LevelVerdict::Unsolvable, {}, 2, 2, 0},
        {"another ball makes the stop",
         AsciiLevel({"1.A2"}),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}},
         -1,
         -1,
         -1},
        {"a corner first, then the target",
         AsciiLevel({"..A", "1.."}),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Forward}, {Location(0, 1), EDirection::Right}},
         -1,
         0,
         -1},
        // From the middle the ball can go up to the target; once it has slid aside it never stops there
        // again.
        {"one swipe aside is a trap",
         AsciiLevel({" A ", ".1."}),
         LevelVerdict::Solvable,
         {{Location(1, 0), EDirection::Forward}},
         4,
         2,
         1},
        {"no target: won by the first slide",
         AsciiLevel({"1."}),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}},
         1,
         0,
         -1},
        {"no target and no slide", AsciiLevel({"1"}), LevelVerdict::Unsolvable, {}, 1, 1, 0},
        {"a target whose colour has no ball", AsciiLevel({"1.B"}), LevelVerdict::Unsolvable, {}, 2, 2, 0},
        {"held at the start: any slide off it wins",
         AsciiLevel({"a."}),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}},
         1,
         0,
         -1},
        {"two targets of one colour in line",
         AsciiLevel({"11.AA"}),
         LevelVerdict::Solvable,
         {{Location(1, 0), EDirection::Right}, {Location(0, 0), EDirection::Right}},
         -1,
         -1,
         -1},
        {"an empty level", LevelData{}, LevelVerdict::Unsolvable, {}, 1, 1, 0},
        {"two balls in a corridor cannot pass",
         AsciiLevel({"B", ".", ".", "1", "2", "A"}),
         LevelVerdict::Unsolvable,
         {},
         6,
         6,
         0},
        {"a run stops after 100 cells",
         Corridor(150, 100),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}},
         -1,
         -1,
         -1},
        {"past the cap: two runs",
         Corridor(150, 150),
         LevelVerdict::Solvable,
         {{Location(0, 0), EDirection::Right}, {Location(100, 0), EDirection::Right}},
         -1,
         -1,
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto result = Search(c.Level);
        EXPECT_TRUE(result.Problem.empty()) << result.Problem;
        EXPECT_EQ(result.Verdict, c.Verdict);
        // The slides must match exactly, not just in number. In the corner case Right then Forward
        // is as short as Forward then Right, so the order in which the search tries directions
        // matters here.
        EXPECT_EQ(result.Solution, c.Solution);
        // This holds for solvable boards too, because by default the search carries on past the
        // first win.
        EXPECT_TRUE(result.Complete);
        if (c.States >= 0)
        {
            EXPECT_EQ(result.States, c.States);
        }
        if (c.DeadEnds >= 0)
        {
            EXPECT_EQ(result.DeadEnds, c.DeadEnds);
            EXPECT_EQ(result.MovesToDeadEnd, c.MovesToDeadEnd);
        }
    }
}

TEST(SolverSearch, CountsEachSlideAndEachExpandedPosition)
{
    // Start: up (wins), right, left; the two side cells each slide to the other; the win is not expanded.
    const auto result = Search(AsciiLevel({" A ", ".1."}));
    EXPECT_EQ(result.Expanded, 3);
    // Slides are counted, not new positions: 3 from the start and 1 from each side cell make 5,
    // although the board has only 4 positions.
    EXPECT_EQ(result.Generated, 5);
    EXPECT_DOUBLE_EQ(result.Branching(), 5.0 / 3.0);
}

TEST(SolverSearch, BallsOfOneColourAreInterchangeable)
{
    // On a 2x2 board two balls can reach every pair of cells: 6 sets, or 12 when the balls differ. The
    // colour-3 target holds no ball, so the whole graph is searched.
    const auto same = Search(AsciiLevel({"1C", ".1"}));
    const auto different = Search(AsciiLevel({"1C", ".2"}));
    // Two alike balls on four cells give 4 * 3 / 2 = 6 positions; telling them apart gives 4 * 3 =
    // 12.
    EXPECT_EQ(same.States, 6);
    EXPECT_EQ(different.States, 12);
    // No position can win without a ball of colour 3, so the dead ends equal the states.
    EXPECT_EQ(same.DeadEnds, 6);
}

TEST(SolverSearch, StateLimitAnswersUnknown)
{
    // This board has 12 positions and no win, so a limit of 5 cuts the search short and a limit of
    // 12 is just enough.
    const LevelData level = AsciiLevel({"1C", ".2"});
    const auto cut = Search(level, SearchOptions{5, true});
    EXPECT_EQ(cut.Verdict, LevelVerdict::Unknown);
    EXPECT_FALSE(cut.Complete);
    EXPECT_EQ(cut.States, 5);
    // -1 means not counted: in a cut graph, a position with no known way to win may still have
    // one.
    EXPECT_EQ(cut.DeadEnds, -1);

    // Reaching the limit is not a cut in itself; the search is complete because there is no 13th
    // position to add.
    const auto exact = Search(level, SearchOptions{12, true});
    EXPECT_EQ(exact.Verdict, LevelVerdict::Unsolvable);
    EXPECT_TRUE(exact.Complete);
}

TEST(SolverSearch, FirstWinStopsEarlyWithTheSameSolution)
{
    const LevelData level = AsciiLevel({"A....", ".....", "....1", "2...B"});
    const auto whole = Search(level, SearchOptions{});
    // With false as the second option the search ends at its first win instead of visiting the
    // whole graph.
    const auto first = Search(level, SearchOptions{Ostrin::Glidepot::Solver::DefaultStateLimit, false});
    ASSERT_EQ(whole.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(first.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(first.Solution.size(), whole.Solution.size());
    EXPECT_LE(first.States, whole.States);
    // Complete tells whether the whole graph was searched, so it is false here even though the
    // verdict is settled.
    EXPECT_FALSE(first.Complete);
    EXPECT_EQ(first.DeadEnds, -1);
}

TEST(SolverSearch, MirroredLevelIsTheSamePuzzle)
{
    const LevelData level = AsciiLevel({"A.. .", "...2.", " ..1.", "B...."});
    for (const bool flipX : {false, true})
        for (const bool flipY : {false, true})
        {
            LevelData mirrored = level;
            // Fields, players and targets are different types that share X and Y, hence the
            // generic parameter. All three lists must be flipped alike, or balls and targets would
            // leave their cells.
            const auto flip = [&](auto& p)
            {
                // Columns 0..4 become 10..6, and rows 0..3 become 7..4 below, so the board is
                // moved as well as mirrored and the answers must not depend on where it lies.
                if (flipX)
                    p.X = 10 - p.X;
                if (flipY)
                    p.Y = 7 - p.Y;
            };
            for (auto& f : mirrored.Fields)
                flip(f);
            for (auto& p : mirrored.Players)
                flip(p);
            for (auto& t : mirrored.PlayerTargets)
                flip(t);
            const auto a = Search(level), b = Search(mirrored);
            SCOPED_TRACE(std::to_string(flipX) + std::to_string(flipY));
            EXPECT_EQ(b.Verdict, a.Verdict);
            // Only the length is compared, as a mirrored solution slides in other directions from
            // other cells.
            EXPECT_EQ(b.Solution.size(), a.Solution.size());
            EXPECT_EQ(b.States, a.States);
            EXPECT_EQ(b.DeadEnds, a.DeadEnds);
            EXPECT_EQ(b.MovesToDeadEnd, a.MovesToDeadEnd);
        }
}

TEST(SolverSearch, LevelsItCannotSearchAreUnknownWithAReason)
{
    LevelData twoOnOne = AsciiLevel({"1.A"});
    // A second ball on the cell (0, 0), which already holds one.
    twoOnOne.Players.emplace_back(1, 0, 0);
    LevelData wide = AsciiLevel({"1.A"});
    // One far cell stretches the board to 5001 cells each way, though it has only four fields.
    wide.Fields.emplace_back(5000, 5000);
    for (const LevelData& level : {twoOnOne, wide})
    {
        const auto result = Search(level);
        EXPECT_FALSE(result.Problem.empty());
        // The verdict must not be Unsolvable, since nothing was proved about the level.
        EXPECT_EQ(result.Verdict, LevelVerdict::Unknown);
    }
}

} // namespace

TEST(SolverSearch, EveryShippedLevelIsTheSamePuzzleOnItsMirroredPasses)
{
    // Every level wins in as many moves on each mirrored pass; every eighth is compared over its whole
    // graph as well (positions and dead ends), which keeps the test cheap as the pack grows.
    const Ostrin::Glidepot::Creator::LevelSerializer serializer;
    const auto pack = Ostrin::Glidepot::ShippedLevelResources();
    for (std::size_t i = 0; i < pack.size(); ++i)
    {
        SCOPED_TRACE(pack[i].Name);
        const LevelData level = serializer.DeserializeLevel(pack[i]);
        const bool whole = i % 8 == 0;
        const SearchOptions options{Ostrin::Glidepot::Solver::DefaultStateLimit, whole};
        const auto plain = Search(level, options);
        // A fatal check: the comparisons below need a solved level to measure against.
        ASSERT_EQ(plain.Verdict, LevelVerdict::Solvable);
        // The pair with neither axis reversed is left out, as it would be the plain level again.
        for (const auto& [reverseX, reverseY] :
             {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}})
        {
            const auto mirrored =
                Search(Ostrin::Glidepot::Solver::Mirrored(level, reverseX, reverseY), options);
            EXPECT_EQ(mirrored.Verdict, LevelVerdict::Solvable);
            EXPECT_EQ(mirrored.Solution.size(), plain.Solution.size());
            // A search that stops at its first win has no dead-end count, and its number of states
            // depends on the order slides are tried in, which mirroring changes.
            if (whole)
            {
                EXPECT_EQ(mirrored.States, plain.States);
                EXPECT_EQ(mirrored.DeadEnds, plain.DeadEnds);
            }
        }
    }
}
