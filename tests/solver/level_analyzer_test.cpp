// The solver as the game's level analyser: what the interface answers, and how game code finds it in the
// runtime.
#include "engine/core/runtime.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/level_analysis_task.h"
#include "solver/level_analyzer.h"
#include "solver/search.h"
#include "tests/support/ascii_level.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using Ostrin::Location;
using Ostrin::Glidepot::Gameplay::AnalysisQuestion;
using Ostrin::Glidepot::Gameplay::AnalysisRunMode;
using Ostrin::Glidepot::Gameplay::AnalyzedMove;
using Ostrin::Glidepot::Gameplay::LevelAnalysisService;
using Ostrin::Glidepot::Gameplay::LevelAnalysisTask;
using Ostrin::Glidepot::Gameplay::LevelVerdict;
using Ostrin::Glidepot::Solver::LevelAnalyzer;
using Ostrin::Glidepot::Solver::SearchJob;
using TestSupport::AsciiLevel;

// Three balls on an open board with a trap corner: some thousands of positions, some of them dead ends.
const Ostrin::Glidepot::Data::LevelData& OpenBoard()
{
    // Built on the first call and then shared by the tests through a const reference, so a test
    // that wants to move a ball has to copy it first.
    static const auto level = AsciiLevel({
        "1.....  ",
        "..2.....",
        "....A...",
        "...B..3.",
        ".C......",
        "......  ",
    });
    return level;
}

TEST(LevelAnalyzer, AnswersVerdictMovesHintAndTraps)
{
    LevelAnalyzer analyzer;
    // Up wins at once; a swipe aside is a trap from which the ball never stops under the target again.
    const auto level = AsciiLevel({" A ", ".1."});
    // The ball starts at (1, 0) with its target at (1, 1). Play knows four positions: the start,
    // the win, and the ball at (0, 0) or (2, 0). From either side cell a swipe runs the whole row
    // and passes under the target, which makes the two dead ends, each one move from the start.
    const auto analysis = analyzer.Analyze(level);
    EXPECT_EQ(analysis.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(analysis.Moves, 1);
    ASSERT_EQ(analysis.Solution.size(), 1u);
    EXPECT_EQ(analysis.Solution[0], (AnalyzedMove{Location(1, 0), EDirection::Forward}));
    EXPECT_TRUE(analysis.Complete);
    EXPECT_EQ(analysis.DeadEnds, 2);
    EXPECT_EQ(analysis.MovesToDeadEnd, 1);
    EXPECT_GT(analysis.Difficulty, 0.0);

    EXPECT_EQ(analyzer.CanReachWin(level), LevelVerdict::Solvable);
    auto trapped = level;
    trapped.Players[0].X = 2;
    EXPECT_EQ(analyzer.CanReachWin(trapped), LevelVerdict::Unsolvable);
    // Without a solution the move count is -1, as 0 would read like a level that is won at the
    // start.
    EXPECT_EQ(analyzer.Solve(trapped).Moves, -1);
}

TEST(LevelAnalyzer, BoardIdsFromZeroGiveTheSameAnswers)
{
    LevelAnalyzer analyzer;
    auto fromOne = AsciiLevel({"2..A", "....", "1..B"});
    auto fromZero = fromOne;
    // Balls and targets are paired by id, so both lists have to shift together; lowering only one
    // would give ball 1 the target of another ball.
    for (auto& p : fromZero.Players)
        --p.Id;
    for (auto& t : fromZero.PlayerTargets)
        --t.Id;
    const auto a = analyzer.Analyze(fromOne), b = analyzer.Analyze(fromZero);
    EXPECT_EQ(a.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(b.Moves, a.Moves);
    EXPECT_EQ(b.States, a.States);
    EXPECT_EQ(b.DeadEnds, a.DeadEnds);
}

TEST(LevelAnalyzer, StateLimitMakesTheAnswerUnknown)
{
    // Three positions are too few to finish this board. Dead ends are then -1, for not counted,
    // which a caller must keep apart from a counted 0.
    LevelAnalyzer analyzer(3);
    const auto analysis = analyzer.Analyze(AsciiLevel({"1C", ".2"}));
    EXPECT_EQ(analysis.Verdict, LevelVerdict::Unknown);
    EXPECT_FALSE(analysis.Complete);
    EXPECT_EQ(analysis.DeadEnds, -1);
    EXPECT_EQ(analysis.Difficulty, 0.0);
}

TEST(LevelAnalysisService, HoldsTheAnalyzerTheFrontendRegisters)
{
    // Current() takes no runtime and finds it by itself, so this check has to come before one is
    // constructed below.
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr); // no runtime
    Engine::Runtime runtime;
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr); // none registered
    auto analyzer = std::make_shared<LevelAnalyzer>();
    LevelAnalysisService::Of(runtime).SetAnalyzer(analyzer);
    EXPECT_EQ(LevelAnalysisService::Current(), analyzer.get());
    LevelAnalysisService::Of(runtime).SetAnalyzer(nullptr);
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr);
}

TEST(SearchJob, SlicesFindWhatOneSearchFinds)
{
    const auto whole = Ostrin::Glidepot::Solver::Search(OpenBoard());
    ASSERT_TRUE(whole.Complete);
    // The board must be big enough that a single slice cannot finish it, or the comparison below
    // would say nothing about slicing.
    ASSERT_GT(whole.States, 1000);
    SearchJob job(OpenBoard(), {});
    int slices = 0;
    // The deadline has already passed when Step() reads it, so the loop ends only because every
    // call does some work. The bound turns a search that stands still into a failure instead of a
    // hang. Only unfinished calls are counted: a count above 1 means at least three calls.
    while (!job.Step(std::chrono::steady_clock::now())) // a slice that is over at once still gets on
        ASSERT_LT(++slices, 1'000'000);
    EXPECT_GT(slices, 1) << "the search ran in more than one slice";
    const auto& sliced = job.Result();
    EXPECT_EQ(sliced.Verdict, whole.Verdict);
    EXPECT_EQ(sliced.Solution, whole.Solution);
    EXPECT_EQ(sliced.States, whole.States);
    EXPECT_EQ(sliced.DeadEnds, whole.DeadEnds);
    EXPECT_EQ(sliced.MovesToDeadEnd, whole.MovesToDeadEnd);
    EXPECT_TRUE(job.Step(std::chrono::steady_clock::now())) << "done stays done";

    SearchJob cancelled(OpenBoard(), {});
    cancelled.Cancel();
    // Even with no time limit a cancelled job answers false, the same as an unfinished one. A loop
    // that waits on Step() alone would never end after Cancel(), so it has to ask Cancelled() too.
    EXPECT_FALSE(cancelled.Step(std::chrono::steady_clock::time_point::max()));
    EXPECT_TRUE(cancelled.Cancelled());
}

TEST(SearchJob, MemoryFollowsThePositionsFoundNotTheLimit)
{
    // The row has just two positions, the ball at its start and on A, while the limit passed in is
    // the default one. Measuring before and after the full run shows that neither construction nor
    // the search reserves room for the limit.
    SearchJob job(AsciiLevel({"1..A"}), {Ostrin::Glidepot::Solver::DefaultStateLimit, true});
    EXPECT_LT(job.MemoryBytes(), 64u * 1024u);
    job.Step(std::chrono::steady_clock::time_point::max());
    EXPECT_LT(job.MemoryBytes(), 64u * 1024u);
}

// Each way a frontend runs a task gives the synchronous answer; a new Start drops the older job.
TEST(LevelAnalysisTask, EveryRunModeAnswersAsTheSynchronousCall)
{
    auto analyzer = std::make_shared<LevelAnalyzer>();
    const auto expected = analyzer->Analyze(OpenBoard());
    for (const AnalysisRunMode mode :
         {AnalysisRunMode::Inline, AnalysisRunMode::Sliced, AnalysisRunMode::Worker})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        LevelAnalysisTask task;
        EXPECT_FALSE(task.Poll()) << "nothing started";
        // The small level is solved in 1 move, while each of the three balls of OpenBoard() starts
        // off its target and needs at least one. An answer left over from this first job would
        // therefore show in Moves.
        ASSERT_TRUE(task.Start(analyzer, mode, AsciiLevel({"1.A"}), AnalysisQuestion::Solve));
        ASSERT_TRUE(task.Start(analyzer, mode, OpenBoard(), AnalysisQuestion::Analyze));
        int polls = 0;
        while (!task.Poll())
        {
            ASSERT_TRUE(task.Running());
            // With at least 100 microseconds of sleep per poll, the bound gives a job ten seconds
            // or more before the test fails. The sleep also leaves a worker thread time to run.
            ASSERT_LT(++polls, 100'000);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const auto* result = task.Result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Verdict, expected.Verdict);
        EXPECT_EQ(result->Moves, expected.Moves) << "the newer position's answer";
        EXPECT_EQ(result->States, expected.States);
        EXPECT_EQ(result->DeadEnds, expected.DeadEnds);
        EXPECT_FALSE(task.Running());
        // Cancel() also drops an answer that is already there, so a caller has to read the result
        // before cancelling.
        task.Cancel();
        EXPECT_EQ(task.Result(), nullptr);
    }
    LevelAnalysisTask none;
    // A missing analyser is reported by the return value, and the task stays idle, so there is
    // nothing to poll or cancel.
    EXPECT_FALSE(none.Start(nullptr, AnalysisRunMode::Inline, OpenBoard(), AnalysisQuestion::Solve));
    EXPECT_FALSE(none.Running());
}

// A DeadEnds job leaves a table that answers the positions of play from its start as a search does.
TEST(LevelAnalysisTask, DeadEndsJobLeavesATable)
{
    auto analyzer = std::make_shared<LevelAnalyzer>();
    const auto level = AsciiLevel({" A ", ".1."});
    LevelAnalysisTask task;
    ASSERT_TRUE(task.Start(analyzer, AnalysisRunMode::Inline, level, AnalysisQuestion::DeadEnds));
    ASSERT_TRUE(task.Poll());
    const auto table = task.Result()->DeadEndTable;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->DeadEnds(), 2);
    EXPECT_EQ(table->CanReachWin(level), LevelVerdict::Solvable);
    // These two cells beside the start are exactly the dead ends counted above. Only the ball
    // moves in the copy; floor and target stay those the table was made from.
    for (const int x : {0, 2})
    {
        auto trapped = level;
        trapped.Players[0].X = x;
        EXPECT_EQ(table->CanReachWin(trapped), LevelVerdict::Unsolvable);
        EXPECT_EQ(analyzer->CanReachWin(trapped), LevelVerdict::Unsolvable);
    }
    // The same task is used again on purpose: the table of the job before must not show up in the
    // new result.
    ASSERT_TRUE(task.Start(analyzer, AnalysisRunMode::Inline, level, AnalysisQuestion::Analyze));
    ASSERT_TRUE(task.Poll());
    EXPECT_EQ(task.Result()->DeadEndTable, nullptr) << "only a DeadEnds job keeps one";
}

// A DeadEnds job cut at every chance (its table listed and sorted over many steps) answers every position
// of play as a search from that position does.
TEST(LevelAnalysisTask, DeadEndsTableInStepsAnswersAsASearch)
{
    auto analyzer = std::make_shared<LevelAnalyzer>();
    const auto board = AsciiLevel({
        " A . B ",
        ".1...2.",
        "  ...  ",
    });
    const auto job = analyzer->StartAnalysis(board, AnalysisQuestion::DeadEnds);
    int steps = 0;
    // This Step() takes a length of time, where SearchJob::Step() takes a point in time. A length
    // of zero still has to make progress, or the bound is reached.
    while (!job->Step(std::chrono::microseconds(0)))
        ASSERT_LT(++steps, 1'000'000);
    const auto table = job->Result().DeadEndTable;
    ASSERT_NE(table, nullptr);
    // With no dead ends the comparisons below would hold even for an empty table.
    ASSERT_GT(table->DeadEnds(), 0);
    EXPECT_EQ(table->DeadEnds(), analyzer->Analyze(board).DeadEnds);
    const auto reached = Ostrin::Glidepot::Solver::ReachedPositions(board, 1'000'000, 0, 1000);
    // A list cut short would miss positions and make the final count of dead ones too low.
    ASSERT_TRUE(reached.Complete);
    std::int64_t dead = 0;
    for (const auto& position : reached.Positions)
    {
        // Only the balls are replaced, so each position is asked about on the floor and targets of
        // the starting board.
        auto level = board;
        level.Players = position.Balls;
        const LevelVerdict verdict = table->CanReachWin(level);
        dead += verdict == LevelVerdict::Unsolvable;
        ASSERT_EQ(verdict, analyzer->CanReachWin(level)) << position.Depth;
    }
    // The loop compares single answers; this sum also catches a table that counts positions play
    // never reaches.
    EXPECT_EQ(dead, table->DeadEnds()) << "every dead end is a position of play";
}

} // namespace
