// The solver as the game's level analyser: what the interface answers, and how game code finds it in the
// runtime.
#include "engine/core/runtime.h"
#include "game/gameplay/level_analysis_service.h"
#include "solver/level_analyzer.h"
#include "tests/support/ascii_level.h"

#include <gtest/gtest.h>

namespace
{
using Ostrin::Location;
using Ostrin::Glidepot::Gameplay::AnalyzedMove;
using Ostrin::Glidepot::Gameplay::LevelAnalysisService;
using Ostrin::Glidepot::Gameplay::LevelVerdict;
using Ostrin::Glidepot::Solver::LevelAnalyzer;
using TestSupport::AsciiLevel;

// Checks the level analyser on small boards drawn as text, then its registration in a runtime. One
// search result supplies the verdict, shortest solution, dead ends and difficulty, and the tests
// compare these with boards simple enough to work out by hand. The final test follows the
// service's current analyser as a runtime appears and an analyser is set and cleared.
TEST(LevelAnalyzer, AnswersVerdictMovesHintAndTraps)
{
    LevelAnalyzer analyzer;
    // Up wins at once; a swipe aside is a trap from which the ball never stops under the target again.
    const auto level = AsciiLevel({" A ", ".1."});
    const auto analysis = analyzer.Analyze(level);
    EXPECT_EQ(analysis.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(analysis.Moves, 1);
    ASSERT_EQ(analysis.Solution.size(), 1u);
    EXPECT_EQ(analysis.Solution[0], (AnalyzedMove{Location(1, 0), EDirection::Forward}));
    EXPECT_TRUE(analysis.Complete);
    // One dead end for each side: the ball resting at X 0 or at X 2.
    EXPECT_EQ(analysis.DeadEnds, 2);
    EXPECT_EQ(analysis.MovesToDeadEnd, 1);
    EXPECT_GT(analysis.Difficulty, 0.0);

    EXPECT_EQ(analyzer.CanReachWin(level), LevelVerdict::Solvable);
    auto trapped = level;
    // Moves the ball from X 1 to X 2 in a copy, which starts the search inside one of those traps.
    trapped.Players[0].X = 2;
    EXPECT_EQ(analyzer.CanReachWin(trapped), LevelVerdict::Unsolvable);
    // A move count of -1 stands for no solution; 0 could be read as already won.
    EXPECT_EQ(analyzer.Solve(trapped).Moves, -1);
}

TEST(LevelAnalyzer, BoardIdsFromZeroGiveTheSameAnswers)
{
    LevelAnalyzer analyzer;
    auto fromOne = AsciiLevel({"2..A", "....", "1..B"});
    auto fromZero = fromOne;
    // Ids pair balls with targets, so both lists are lowered by the same amount to keep the pairs
    // intact.
    for (auto& p : fromZero.Players)
        --p.Id;
    for (auto& t : fromZero.PlayerTargets)
        --t.Id;
    const auto a = analyzer.Analyze(fromOne), b = analyzer.Analyze(fromZero);
    EXPECT_EQ(a.Verdict, LevelVerdict::Solvable);
    EXPECT_EQ(b.Moves, a.Moves);
    // Equal state counts show that the search itself was the same size, not just its answer.
    EXPECT_EQ(b.States, a.States);
    EXPECT_EQ(b.DeadEnds, a.DeadEnds);
}

TEST(LevelAnalyzer, StateLimitMakesTheAnswerUnknown)
{
    // The limit of 3 states is too small for this board, so the search stops early.
    LevelAnalyzer analyzer(3);
    const auto analysis = analyzer.Analyze(AsciiLevel({"1C", ".2"}));
    EXPECT_EQ(analysis.Verdict, LevelVerdict::Unknown);
    EXPECT_FALSE(analysis.Complete);
    // -1 means not known, whereas 0 would claim that the board has no dead ends.
    EXPECT_EQ(analysis.DeadEnds, -1);
    EXPECT_EQ(analysis.Difficulty, 0.0);
}

TEST(LevelAnalysisService, HoldsTheAnalyzerTheFrontendRegisters)
{
    // Must come before the runtime is constructed, since the lookup goes through the current
    // runtime.
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr); // no runtime
    Engine::Runtime runtime;
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr); // none registered
    auto analyzer = std::make_shared<LevelAnalyzer>();
    LevelAnalysisService::Of(runtime).SetAnalyzer(analyzer);
    EXPECT_EQ(LevelAnalysisService::Current(), analyzer.get());
    // Setting null unregisters the analyser, although the test's own pointer still keeps it alive.
    LevelAnalysisService::Of(runtime).SetAnalyzer(nullptr);
    EXPECT_EQ(LevelAnalysisService::Current(), nullptr);
}

} // namespace
