// Moves against par: the stars by how far a win is over the level's fewest slides, the result traced and
// kept at the win, the best per level under its own key (the progress keys untouched by it), slides
// taken back not counted, and the par of a level the pack's table does not know searched off the frame.
#include "board_fixture.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/level_score.h"
#include "solver/level_analyzer.h"
#include "tests/support/slow_analyzer.h"

#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::Gameplay::LevelAnalysisService;
using Ostrin::Glidepot::Gameplay::LevelScore;

namespace
{
struct LevelScoreTest : BoardFixture
{
    LevelScoreTest()
    {
        LevelAnalysisService::Of(Rt).SetAnalyzer(std::make_shared<Ostrin::Glidepot::Solver::LevelAnalyzer>());
    }
    // The ball top left, its target bottom right: two slides at best, either way round.
    void PlayCorner() { Play({LevelText({"1..", "..A"}), LevelText({"1A"})}); }
    void Slides(std::initializer_list<EDirection> directions)
    {
        for (EDirection d : directions)
            Slide(0, d, 0.4);
    }
    Engine::Json Score() const
    {
        const auto scores = Of("score");
        return scores.empty() ? Engine::Json() : scores.back().R;
    }
};
} // namespace

TEST(LevelScoreStars, ThreeAtParTwoUpToTwoOverOneBeyond)
{
    const int par = 5;
    const std::pair<int, int> cases[] = {{par - 1, 3}, {par, 3},     {par + 1, 2},
                                         {par + 2, 2}, {par + 3, 1}, {par + 5, 1}};
    for (const auto& [moves, stars] : cases)
        EXPECT_EQ(LevelScore::StarsFor(moves, par), stars) << moves << " moves against par " << par;
    EXPECT_EQ(LevelScore::StarsFor(1, 0), 2) << "a par of 0 is a par";
    EXPECT_EQ(LevelScore::StarsFor(3, LevelScore::NoPar), 0) << "no par known, no stars";
}

TEST_F(LevelScoreTest, TheWinTracesMovesParAndStarsAndKeepsTheBest)
{
    PlayCorner();
    Slides({EDirection::Right, EDirection::Left, EDirection::Right, EDirection::Back});
    ASSERT_TRUE(Match().IsGameEnded);
    EXPECT_EQ(Score(), (Engine::Json{{"ev", "score"}, {"moves", 4}, {"par", 2}, {"stars", 2}}));
    EXPECT_EQ(Match().Result().Best, 4);
    EXPECT_EQ(Prefs->GetInt("BestMoves_test1", -1), 4);
    EXPECT_EQ(Prefs->GetInt("BestStars_test1", -1), 2);
    EXPECT_EQ(Prefs->GetInt("LastLevelPlayed", -1), 1) << "progress moves on as ever";

    // Played again from the level list: a better result replaces the best, a worse one leaves it.
    ASSERT_TRUE(MapController::ChooseLevel(0));
    Load();
    Slides({EDirection::Back, EDirection::Right});
    EXPECT_EQ(Score()["stars"], 3);
    EXPECT_EQ(LevelScore::BestMoves("test1"), 2);
    EXPECT_EQ(LevelScore::StarsOf(0), 3);
    ASSERT_TRUE(MapController::ChooseLevel(0));
    Load();
    Slides({EDirection::Back, EDirection::Forward, EDirection::Right, EDirection::Left, EDirection::Right,
            EDirection::Back});
    EXPECT_EQ(Score()["moves"], 6);
    EXPECT_EQ(Score()["stars"], 1);
    EXPECT_EQ(Match().Result().Best, 2);
    EXPECT_EQ(LevelScore::BestMoves("test1"), 2);
    EXPECT_EQ(LevelScore::StarsOf(0), 3) << "the most stars stay";
    EXPECT_EQ(LevelScore::BestMoves("test2"), -1) << "a level never won has no best";
    EXPECT_EQ(LevelScore::StarsOf(1), 0);
    EXPECT_EQ(Prefs->GetInt("LastLevelPlayed", -1), 1);
}

TEST_F(LevelScoreTest, SlidesTakenBackDoNotCount)
{
    PlayCorner();
    Slides({EDirection::Right, EDirection::Left});
    Key(Engine::Key::Z);
    Key(Engine::Key::Z);
    Slides({EDirection::Left}); // refused at the edge: no slide
    EXPECT_EQ(Match().MovesMade(), 0);
    Slides({EDirection::Right, EDirection::Back});
    EXPECT_EQ(Score(), (Engine::Json{{"ev", "score"}, {"moves", 2}, {"par", 2}, {"stars", 3}}));
}

TEST_F(LevelScoreTest, WithoutAnAnalyserTheParIsUnknownAndNoStarsAreGiven)
{
    LevelAnalysisService::Of(Rt).SetAnalyzer(nullptr);
    PlayCorner();
    Slides({EDirection::Right, EDirection::Back});
    EXPECT_EQ(Score(), (Engine::Json{{"ev", "score"}, {"moves", 2}, {"par", -1}, {"stars", 0}}));
    EXPECT_EQ(LevelScore::BestMoves("test1"), 2) << "the moves are kept all the same";
    EXPECT_FALSE(Prefs->HasKey("BestStars_test1"));
}

TEST_F(LevelScoreTest, AParTheTableDoesNotKnowIsSearchedOffTheFrameAndMissingUntilItAnswers)
{
    auto slow = std::make_shared<TestSupport::SlowAnalyzer>();
    LevelAnalysisService::Of(Rt).SetAnalyzer(slow);
    LevelAnalysisService::Of(Rt).SetRunMode(Ostrin::Glidepot::Gameplay::AnalysisRunMode::Sliced);

    // A win before the search has answered: no par, no stars, and no search at the win.
    slow->Slices = 100000;
    PlayCorner();
    Slides({EDirection::Right, EDirection::Back});
    EXPECT_EQ(Score(), (Engine::Json{{"ev", "score"}, {"moves", 2}, {"par", -1}, {"stars", 0}}));

    // Given the frames it needs, the search started with the level answers by the win.
    slow->Slices = 5;
    ASSERT_TRUE(MapController::ChooseLevel(0));
    Load();
    Slides({EDirection::Right, EDirection::Left, EDirection::Right, EDirection::Back});
    EXPECT_EQ(Score(), (Engine::Json{{"ev", "score"}, {"moves", 4}, {"par", 2}, {"stars", 2}}));
    EXPECT_EQ(slow->SynchronousCalls, 0) << "nothing searched on the frame";
}
