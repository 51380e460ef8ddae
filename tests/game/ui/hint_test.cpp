// The hint in the whole "Main" scene: H or the Hint button shows the first slide of a shortest solution
// from the board as it stands (at the start, mid-way, after an undo) with the hand on that ball swiping
// that way; from a dead end it says so and offers the restart at once; a slide or an undo before the
// answer drops it.
#include "engine/core/game_object.h"
#include "engine/log/trace.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/board_position.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_hint.h"
#include "game/ui/ui_tutorial_hand.h"
#include "solver/level_analyzer.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/ascii_level.h"
#include "tests/support/screen_layout.h"
#include "tests/support/slow_analyzer.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Ostrin::Glidepot;
using Gameplay::PlayerController;

namespace
{
// Six slides at best, and the first is not the first ball's. Ball 0 (colour 2) stands top middle,
// ball 1 (colour 1) under it; three slides (ball 0 right, ball 1 down, ball 1 right) reach a dead end.
const std::string kLevel =
    Creator::LevelSerializer::ToText(TestSupport::AsciiLevel({"..2.", "#.1#", "..AB", "...."}));

struct HintTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();
    std::vector<Json> Hints;
    Trace::ScopedSink Sink{[this](const Json& r)
                           {
                               if (r.value("ev", "") == "hint")
                                   Hints.push_back(r);
                           }};

    HintTest()
    {
        Rt.Input().SetScreenSize(1080, 1920);
        Levels->Levels = {{"L1", kLevel}, {"L2", kLevel}};
        Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(std::make_shared<Solver::LevelAnalyzer>());
    }
    // The second level: no tutorial hand of its own.
    void LoadMain(int storedLevel = 1)
    {
        Prefs->SetInt("LastLevelPlayed", storedLevel);
        Prefs->SetInt("SelectHintDone", 1);
        LoadScene([this](Scene& scene) { Scenes::BuildMainScene(scene, Levels); });
    }
    static PlayerController& Match() { return *PlayerController::Instance(); }
    UI::UIHint& Hint() { return *ActiveScene().FindObjectOfType<UI::UIHint>(true); }
    UI::UIDeadEndButton& DeadEnd() { return *ActiveScene().FindObjectOfType<UI::UIDeadEndButton>(true); }
    GameObject& Notice() { return *Named("HintNotice"); }
    static int Fewest()
    {
        const auto solution = Solver::LevelAnalyzer().Solve(Gameplay::CurrentBoardPosition());
        return solution.Verdict == Gameplay::LevelVerdict::Solvable ? solution.Moves : -1;
    }
    static Key KeyFor(EDirection d)
    {
        return d == EDirection::Forward ? Key::W
               : d == EDirection::Back  ? Key::S
               : d == EDirection::Left  ? Key::A
                                        : Key::D;
    }
    void Slide(int ball, EDirection d)
    {
        Match().SetCurrentPlayer(PlayerController::GetPlayer(ball));
        PressKey(KeyFor(d));
        StepSeconds(0.6);
    }
    // The hint shown now: traced once, the hand on its ball, swiping its way, not yet hiding.
    void ExpectHintShown(std::size_t hintsBefore)
    {
        ASSERT_EQ(Hints.size(), hintsBefore + 1);
        const Json& hint = Hints.back();
        ASSERT_TRUE(hint.contains("ball") && hint.contains("dir")) << hint.dump();
        const int ball = hint["ball"].get<int>();
        const auto dir = ParseDirection(hint["dir"].get<std::string>());
        ASSERT_TRUE(dir.has_value());
        EXPECT_EQ(Hint().HintedBall(), ball);
        EXPECT_EQ(Hint().HintedDirection(), *dir);
        const UI::UITutorialHand* hand = Hint().Hand();
        ASSERT_NE(hand, nullptr);
        EXPECT_FALSE(hand->IsHiding());
        EXPECT_EQ(ActiveScene().FindObjectOfType<UI::UIHint>(true)->Anchor->PlayerId, ball);
        const glm::vec3 swipe = hand->EndPos() - hand->StartPos();
        const glm::vec3 expected = *dir == EDirection::Forward ? glm::vec3(0, 1, 0)
                                   : *dir == EDirection::Back  ? glm::vec3(0, -1, 0)
                                   : *dir == EDirection::Right ? glm::vec3(1, 0, 0)
                                                               : glm::vec3(-1, 0, 0);
        EXPECT_GT(glm::dot(swipe, expected), 100.0f) << "the hand swipes the hinted way";
    }
    // Takes the hinted slide and checks it brought the win one slide nearer.
    void FollowHint()
    {
        const int before = Fewest();
        Slide(Hints.back()["ball"].get<int>(), Hint().HintedDirection());
        EXPECT_EQ(Fewest(), before - 1) << "the hint is the first slide of a shortest solution";
        EXPECT_TRUE(Hint().Hand()->IsHiding()) << "the key of the slide put the hand away";
    }
};
} // namespace

TEST_F(HintTest, TheHintIsTheFirstSlideOfAShortestSolutionFromWhereTheBoardStands)
{
    LoadMain();
    ASSERT_EQ(Fewest(), 6);
    EXPECT_EQ(Hint().Hand(), nullptr);

    SCOPED_TRACE("at the start, by H, from the dead-end restart's analysis of this board");
    Step();
    ASSERT_NE(DeadEnd().AnswerFor(Match().BoardChanges()), nullptr);
    PressKey(Key::H);
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(0));
    EXPECT_EQ(Hints.back(), (Json{{"ev", "hint"}, {"ball", 1}, {"dir", "Back"}}));
    Step(10);
    EXPECT_FALSE(Hint().Hand()->IsHiding()) << "the hand loops until the next key or touch";
    FollowHint();

    SCOPED_TRACE("mid-way, by the button");
    Click(*Named("HintButton")->GetComponent<RectTransform>());
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(1));
    FollowHint();

    SCOPED_TRACE("after a slide taken back");
    Slide(0, EDirection::Left);
    PressKey(Key::Z);
    ASSERT_EQ(Match().MovesMade(), 2);
    PressKey(Key::H);
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(2));
    FollowHint();
}

TEST_F(HintTest, FromADeadEndTheHintSaysSoAndOffersTheRestartAtOnce)
{
    LoadMain();
    Slide(0, EDirection::Right);
    Slide(1, EDirection::Back);
    Slide(1, EDirection::Right);
    ASSERT_EQ(Fewest(), -1);
    ASSERT_FALSE(DeadEnd().IsShown()) << "before its own delay";

    PressKey(Key::H);
    ASSERT_EQ(Hints.size(), 1u);
    EXPECT_EQ(Hints.back(), (Json{{"ev", "hint"}, {"dead", true}}));
    EXPECT_TRUE(DeadEnd().IsShown());
    ASSERT_TRUE(Notice().ActiveSelf());
    EXPECT_EQ(Notice().GetComponent<Text>()->Content, UI::UIHint::DeadEndNotice);
    // It stands between the board's buttons, not under them.
    const UiRect notice = Notice().GetComponent<RectTransform>()->ScreenRect();
    for (const char* button : {"Undo", "HintButton"})
    {
        const UiRect r = Named(button)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(TestSupport::Overlap(notice, r)) << button;
    }
    EXPECT_EQ(Hint().Hand(), nullptr) << "no hand to show";

    // A slide the ball refuses (ball 0 stands against the edge) leaves the board, the notice and the
    // restart as they were.
    Slide(0, EDirection::Right);
    ASSERT_EQ(Match().MovesMade(), 3);
    EXPECT_TRUE(Notice().ActiveSelf());
    EXPECT_TRUE(DeadEnd().IsShown());

    // Taken back, the board can be won again: neither the notice nor the restart stays.
    PressKey(Key::Z);
    StepSeconds(2.0);
    EXPECT_FALSE(Notice().ActiveSelf());
    EXPECT_FALSE(DeadEnd().IsShown());
}

TEST_F(HintTest, ASlideOrAnUndoBeforeTheAnswerDropsTheHint)
{
    auto slow = std::make_shared<TestSupport::SlowAnalyzer>();
    Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(slow);
    Gameplay::LevelAnalysisService::Of(Rt).SetRunMode(Gameplay::AnalysisRunMode::Sliced);
    LoadMain();

    PressKey(Key::H);
    EXPECT_TRUE(Hint().Pending());
    Slide(0, EDirection::Right);
    Step(30);
    EXPECT_FALSE(Hint().Pending());
    EXPECT_TRUE(Hints.empty()) << "an answer for the board before the slide is never shown";

    PressKey(Key::H);
    EXPECT_TRUE(Hint().Pending());
    PressKey(Key::Z);
    Step(30);
    EXPECT_TRUE(Hints.empty());
    EXPECT_EQ(Hint().Hand(), nullptr);

    // Left alone, the same question answers after its slices.
    PressKey(Key::H);
    Step(30);
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(0));
}

TEST_F(HintTest, ASlideTheBallRefusesKeepsThePendingHint)
{
    auto slow = std::make_shared<TestSupport::SlowAnalyzer>();
    slow->Slices = 200; // longer than the two slides below take
    Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(slow);
    Gameplay::LevelAnalysisService::Of(Rt).SetRunMode(Gameplay::AnalysisRunMode::Sliced);
    LoadMain();
    const std::uint64_t changes = Match().BoardChanges();

    PressKey(Key::H);
    ASSERT_TRUE(Hint().Pending());
    // Ball 0 stands on the top row: upwards it cannot move, and ball 1 is stopped by ball 0 above it.
    Slide(0, EDirection::Forward);
    Slide(1, EDirection::Forward);
    EXPECT_EQ(Match().MovesMade(), 0);
    EXPECT_EQ(Match().BoardChanges(), changes);
    EXPECT_TRUE(Hint().Pending());
    Step(200);
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(0));
    EXPECT_EQ(Hints.back(), (Json{{"ev", "hint"}, {"ball", 1}, {"dir", "Back"}}))
        << "the answer for the board as it still stands";
}

TEST_F(HintTest, ABoardTooBigForTheSearchGetsANoticeAndATrace)
{
    // A search that may hold three positions cannot settle this board.
    auto analyzer = std::make_shared<TestSupport::SlowAnalyzer>(3);
    analyzer->Slices = 1;
    Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(analyzer);
    LoadMain();
    StepSeconds(1.0);
    // The level has no table: one analysis of its start serves the par, the dead-end restart and the hint.
    const int analysed = analyzer->Started;
    ASSERT_EQ(analysed, 1);
    PressKey(Key::H);
    ASSERT_EQ(Hints.size(), 1u);
    EXPECT_EQ(Hints.back(), (Json{{"ev", "hint"}, {"unknown", true}}));
    ASSERT_TRUE(Notice().ActiveSelf());
    EXPECT_EQ(Notice().GetComponent<Text>()->Content, UI::UIHint::TooBigNotice);
    EXPECT_EQ(Hint().Hand(), nullptr);
    EXPECT_EQ(analyzer->Started, analysed) << "answered from that analysis of the same board";
    StepSeconds(2.0);
    EXPECT_FALSE(DeadEnd().IsShown()) << "the board may still be won: no restart is offered";

    // The notice stays until the board changes; the board after a slide is searched, once.
    Slide(1, EDirection::Back);
    EXPECT_FALSE(Notice().ActiveSelf());
    PressKey(Key::H);
    EXPECT_EQ(analyzer->Started, analysed + 1) << "a new board is searched";
    ASSERT_EQ(Hints.size(), 2u);
    EXPECT_TRUE(Notice().ActiveSelf());
    Notice().SetActive(false);
    PressKey(Key::H);
    EXPECT_EQ(analyzer->Started, analysed + 1) << "no second search of the same board";
    ASSERT_EQ(Hints.size(), 3u);
    EXPECT_EQ(Hints.back(), (Json{{"ev", "hint"}, {"unknown", true}}));
    EXPECT_TRUE(Notice().ActiveSelf());
}

TEST_F(HintTest, OnTheFirstLevelTheHintPutsItsOwnHandOverTheTutorials)
{
    LoadMain(0);
    Step();
    const auto* tutorial = ActiveScene().FindObjectOfType<UI::UITutorialHand>(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsHiding());
    PressKey(Key::H);
    EXPECT_TRUE(tutorial->IsHiding()) << "any key puts the tutorial away, as ever";
    ASSERT_NO_FATAL_FAILURE(ExpectHintShown(0));
    EXPECT_NE(Hint().Hand(), tutorial);
}
