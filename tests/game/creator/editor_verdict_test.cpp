// The editor's verdict line and hint when the analysis runs beside the frames (the page's slices, the
// desktop's worker): "Checking..." until the answer, the answer the synchronous analysis gives, and an
// edit that drops the check or the hint begun for the grid before it.
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/creator/creator.h"
#include "game/creator/editor_verdict.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/scenes/editor_scene.h"
#include "solver/level_analyzer.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using namespace Ostrin::Glidepot;
using Ostrin::Location;

namespace
{
struct EditorVerdictTest : ::testing::TestWithParam<Gameplay::AnalysisRunMode>
{
    TestSupport::TempDir Dir{"editor-verdict"};
    Runtime Rt;
    std::shared_ptr<Solver::LevelAnalyzer> Analyzer = std::make_shared<Solver::LevelAnalyzer>();
    std::vector<Json> Events;
    Trace::ScopedSink Sink{[this](const Json& r) { Events.push_back(r); }};

    EditorVerdictTest()
    {
        Log::SetStderr(false);
        Scenes::EditorSetup setup;
        setup.LevelFolder = Dir.Path();
        Rt.Input().SetScreenSize(1080, 1920);
        Rt.Scenes().SetBuildList({{"Editor", [setup](Scene& s) { Scenes::BuildEditorScene(s, setup); }}});
        Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(Analyzer);
        Gameplay::LevelAnalysisService::Of(Rt).SetRunMode(GetParam());
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
    }
    ~EditorVerdictTest() override { Log::SetStderr(true); }

    Creator::Creator& Editor() { return *Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::Creator>(); }
    Creator::EditorVerdict& Verdict()
    {
        return *Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::EditorVerdict>();
    }
    const std::string& Message() { return Verdict().HintText->Content; }
    void Click(int x, int y, float colour, bool target)
    {
        Rt.Scenes().ActiveScene()->FindObjectOfType<Slider>()->OnValueChanged.Invoke(colour);
        Rt.Scenes().ActiveScene()->FindObjectOfType<Toggle>()->SetIsOn(target);
        Editor().ClickSlot(*Editor().GetSlot(Location(x, y)));
    }
    // Frames until neither the check nor the hint is under way; a worker gets a moment between them.
    void UntilAnswered()
    {
        for (int i = 0; i < 100000 && Verdict().Busy(); ++i)
        {
            Rt.Step(1.0 / 60);
            if (GetParam() == Gameplay::AnalysisRunMode::Worker)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(Verdict().Busy());
    }
    std::vector<Json> Take(const std::string& ev)
    {
        std::vector<Json> out;
        for (const auto& r : Events)
            if (r["ev"] == ev)
                out.push_back(r);
        Events.clear();
        return out;
    }
    // An open 7 x 6 floor with two balls and their targets: many positions, a few dead ends.
    void OpenBoard()
    {
        for (int x = -3; x <= 3; ++x)
            for (int y = -3; y <= 2; ++y)
                Click(x, y, 0, false);
        Click(-3, -3, 1, false);
        Click(3, 2, 2, false);
        Click(3, -3, 1, true);
        Click(-3, 2, 2, true);
    }
};
} // namespace

TEST_P(EditorVerdictTest, AnEditShowsCheckingUntilTheAnswerOfTheNewestGridWhichIsTheSynchronousOne)
{
    OpenBoard();
    EXPECT_EQ(Verdict().Line(), "Checking...") << "answered in a frame, not in the click";
    UntilAnswered();
    const std::string first = Creator::EditorVerdict::VerdictLine(Analyzer->Analyze(Editor().Level()));
    EXPECT_EQ(Verdict().Line(), first);
    int answers = 0;
    for (const auto& r : Take("verdict"))
        answers += r["line"] != "Place balls and their targets";
    EXPECT_EQ(answers, 1) << "the second target's edit dropped the check of the first";
    EXPECT_EQ(Verdict().VerdictText->Content, first);

    // Two edits in one frame (the first takes the cell between ball 1 and its target away): the first
    // one's check never answers.
    Click(0, -3, 0, false);
    Click(2, -2, 0, false);
    EXPECT_EQ(Verdict().VerdictText->Content, "Checking...");
    UntilAnswered();
    const auto verdicts = Take("verdict");
    ASSERT_EQ(verdicts.size(), 1u);
    const std::string second = Creator::EditorVerdict::VerdictLine(Analyzer->Analyze(Editor().Level()));
    EXPECT_EQ(verdicts[0]["line"], second);
    EXPECT_NE(second, first) << "the fixture must tell the two grids apart";
}

TEST_P(EditorVerdictTest, AnEditDropsTheHintUnderWayAndTheNextHintNamesTheFirstSlide)
{
    // A ball one slide from its target, and a side cell to lose it into.
    Click(0, 0, 1, false);
    Click(1, 0, 0, false);
    Click(2, 0, 1, true);
    Click(0, 1, 0, false);
    UntilAnswered();
    Take("verdict");

    Verdict().ShowHint();
    EXPECT_EQ(Message(), "Looking for a hint...");
    Click(-1, 0, 0, false);
    EXPECT_EQ(Message(), "") << "the hint was for the grid before the edit";
    UntilAnswered();
    EXPECT_TRUE(Take("hint").empty());

    Verdict().ShowHint();
    UntilAnswered();
    const auto hints = Take("hint");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]["x"], 0);
    EXPECT_EQ(hints[0]["dir"], "Right");
    EXPECT_EQ(Message(), "Hint: slide the ball at 0, 0 right");
}

INSTANTIATE_TEST_SUITE_P(Modes, EditorVerdictTest,
                         ::testing::Values(Gameplay::AnalysisRunMode::Sliced,
                                           Gameplay::AnalysisRunMode::Worker),
                         [](const auto& info)
                         { return info.param == Gameplay::AnalysisRunMode::Sliced ? "Sliced" : "Worker"; });
