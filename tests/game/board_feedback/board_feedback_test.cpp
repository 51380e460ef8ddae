// What answers the player on the board, played through the whole "Main" scene: the shape marks, the
// selection ring, a target that lights up with the pop sound, the win celebration, the one-time
// selection hint, the restart offered at a dead end, the pack-complete panel and the button clicks.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "game/board_feedback/selection_cue.h"
#include "game/board_feedback/target_glow.h"
#include "game/board_feedback/win_celebration.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/field.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/ball_animation.h"
#include "game/scenes/main_scene.h"
#include "game/settings/player_setup.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_select_hint.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU
#include "app/render/font.h"
#endif

using namespace Engine;
using namespace Ostrin::Glidepot;
using Gameplay::MapController;
using Gameplay::PlayerController;

namespace
{
// Ball 1 at (0, 0) slides up onto its target at (0, 2); ball 2 at (2, 0) has its target at (2, 2) and
// a wall of nothing beside it, so the level is won by W, then a tap on ball 2 and W.
constexpr const char* kTwoBalls = R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":0,"Y":2},)"
                                  R"({"X":2,"Y":0},{"X":2,"Y":1},{"X":2,"Y":2}],)"
                                  R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":2,"Y":0}],)"
                                  R"("PlayerTargets":[{"Id":1,"X":0,"Y":2},{"Id":2,"X":2,"Y":2}]})";
// One W wins this level, since the target is the next field up. With a single ball there is no
// other ball to select, which the selection hint test relies on.
constexpr const char* kOneBall =
    R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1}],)"
    R"("Players":[{"Id":1,"X":0,"Y":0}],"PlayerTargets":[{"Id":1,"X":0,"Y":1}]})";

// The fixture's pack has three levels, and tests pick one by its position: 0 is "two", 1 is "one"
// and 2 is "last". Levels 0 and 2 share the two-ball board, so WinTwoBalls works on both but not
// on level 1. A level inserted in the middle would shift what the tests load.
struct BoardFeedbackTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();

    BoardFeedbackTest()
    {
        // Taps are given in screen pixels, so the size is set before any scene loads. Tests that
        // need another screen set it again before their own LoadMain.
        Rt.Input().SetScreenSize(1080, 1920);
        Levels->Levels.push_back({"two", kTwoBalls});
        Levels->Levels.push_back({"one", kOneBall});
        Levels->Levels.push_back({"last", kTwoBalls});
    }
    // storedLevel counts from zero into the pack. levelsIncrement is added to the number the
    // player sees, so level 0 with an increment of 99998 reads 99999, and a non-zero value also
    // stands for a later pass through the pack. Both are stored before the load because the loaded
    // scene starts from them.
    void LoadMain(int storedLevel, int levelsIncrement = 0)
    {
        Prefs->SetInt("LastLevelPlayed", storedLevel);
        Prefs->SetInt("LevelsIncrement", levelsIncrement);
        LoadScene([this](Scene& scene) { Scenes::BuildMainScene(scene, Levels); });
        Step();
    }
    // Looked up afresh on each call, because a restart or a new LoadMain replaces the controller.
    // A reference kept across either would dangle.
    PlayerController& Controller() { return *PlayerController::Instance(); }
    // Counts from zero, while the ids in the level text start at 1: Ball(0) is the ball with id 1.
    Gameplay::Player& Ball(int i) { return *PlayerController::GetPlayer(i); }
    // Presses W and steps until the slide is over.
    void SlideUp()
    {
        PressKey(Key::W);
        // The cap of 60 frames turns a slide that never ends into a failed check later on instead
        // of a hang. The condition is tested before the first step, so the slide has to be under
        // way by the time PressKey returns.
        for (int i = 0; i < 60 && Controller().IsPlayerMoving; ++i)
            Step();
    }
    // Projects the ball's current world position through the main camera, so the tap lands on the
    // ball wherever it has slid to and whatever the screen size.
    void TapBall(int i)
    {
        const glm::vec3 at = Camera::Main()->WorldToScreenPoint(Ball(i).GetTransform().Position());
        Tap({at.x, at.y});
    }
    // Relies on ball 0 being selected when the level opens, so the first slide needs no tap. The
    // ASSERT ends this helper alone: the calling test carries on after a failure here.
    void WinTwoBalls()
    {
        SlideUp();
        TapBall(1);
        SlideUp();
        ASSERT_TRUE(Controller().IsGameEnded);
    }
    template <class T>
    T& Only()
    {
        T* found = ActiveScene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Each sound id indexes its own source, so IsPlaying on one source tells which sound was
    // started.
    AudioSource& Sound(int id) { return *AudioController::Instance()->Sources[static_cast<std::size_t>(id)]; }
};

// A dead-end table that answers whatever it is told to, and counts the questions.
struct FixedAnalyzer : Gameplay::ILevelAnalyzer, Gameplay::IDeadEndTable
{
    // Read at every question, so a test holding the analyser can change the verdict between loads
    // without installing a new one.
    Gameplay::LevelVerdict Answer = Gameplay::LevelVerdict::Solvable;
    // Mutable because questions arrive through the const overload, which has to count them too.
    mutable int Asked = 0;
    Gameplay::LevelSolution Solve(const Data::LevelData&) override { return {}; }
    Gameplay::LevelAnalysis Analyze(const Data::LevelData&) override { return {}; }
    Gameplay::LevelVerdict CanReachWin(const Data::LevelData&) const override
    {
        ++Asked;
        return Answer;
    }
    // The cast selects the const overload, so both ways of asking share one count and one answer.
    // Without it this function would call itself without end.
    Gameplay::LevelVerdict CanReachWin(const Data::LevelData& position) override
    {
        return static_cast<const FixedAnalyzer&>(*this).CanReachWin(position);
    }
    std::int64_t DeadEnds() const override { return 0; }
    std::unique_ptr<Gameplay::ILevelAnalysisJob> StartAnalysis(const Data::LevelData&,
                                                               Gameplay::AnalysisQuestion) override
    {
        return nullptr;
    }
    // The aliasing constructor is given an empty owner, so the returned pointer is non-null yet
    // keeps nothing alive. It is valid only as long as the analyser itself, which the test's own
    // shared pointer outlasts the loads with.
    std::shared_ptr<const Gameplay::IDeadEndTable> KnownDeadEnds(const Gameplay::PlayedLevel&) const override
    {
        return {std::shared_ptr<const FixedAnalyzer>(), this}; // no ownership: the test holds it
    }
};
} // namespace

// Walks the scene for active objects named "Mark" and splits them by parent: those under a
// TargetMarker are checked field by field further down, the rest must be the balls' marks.
TEST_F(BoardFeedbackTest, BallsAndTargetsCarryTheirColourSetsMarkAndBallMarksFaceTheCamera)
{
    LoadMain(0);
    const glm::vec3 eye = Camera::Main()->GetTransform().Position();
    std::vector<std::string> ballMarks;
    for (const auto& o : ActiveScene().Objects())
    {
        if (!o->IsAlive() || o->Name() != "Mark" || !o->ActiveInHierarchy())
            continue;
        const MeshRenderer* r = o->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        if (o->GetTransform().Parent() && o->GetTransform().Parent()->Object().Name() == "TargetMarker")
            continue;
        ballMarks.push_back(r->Mesh);
        // The mark's up axis is the side that faces the viewer. Both vectors have unit length, so
        // a dot product within 0.001 of 1 allows a tilt of about 2.6 degrees from the line to the
        // camera.
        const glm::vec3 facing = o->GetTransform().Up();
        EXPECT_NEAR(glm::dot(facing, glm::normalize(eye - o->GetTransform().Position())), 1.0f, 1e-3f);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i)
        expected.push_back(Ball(i).Setup->MarkMesh);
    // Comparing whole vectors also fixes the count and the order: exactly two ball marks, met in
    // the scene in the same order as the players.
    EXPECT_EQ(ballMarks, expected);
    for (const auto& target : Controller().Targets)
    {
        GameObject* marker = MapController::GetField(target->Location)->Object().FindChild("TargetMarker");
        ASSERT_NE(marker, nullptr);
        GameObject* mark = marker->FindChild("Mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetComponent<MeshRenderer>()->Mesh, target->Setup->MarkMesh);
    }

    // The mark rides along: after the slide it stands on the ball where the ball now is.
    SlideUp();
    Step();
    const glm::vec3 ball = Ball(0).Object().FindChild("Visual")->GetTransform().Position();
    bool onBall = false;
    // A ball's surface lies half a diameter from its centre, so a limit of 0.6 leaves a tenth of a
    // diameter for a mark standing slightly off the surface.
    for (const auto& o : ActiveScene().Objects())
        if (o->IsAlive() && o->Name() == "Mark" &&
            glm::distance(o->GetTransform().Position(), ball) < Scenes::BallDiameter * 0.6f)
            onBall = true;
    EXPECT_TRUE(onBall);
}

TEST_F(BoardFeedbackTest, TheSelectionRingStandsUnderTheSelectedBallInItsColourAndGoesAtTheWin)
{
    LoadMain(0);
    BoardFeedback::SelectionCue& cue = Only<BoardFeedback::SelectionCue>();
    MeshRenderer& ring = *cue.Ring();
    // Ball 0 is checked as the level opens, with no tap, and ball 1 after being tapped, so both
    // the initial selection and a change of selection are covered.
    for (int selected : {0, 1})
    {
        SCOPED_TRACE(selected);
        if (selected == 1)
            TapBall(1);
        ASSERT_EQ(Controller().CurrentPlayer(), &Ball(selected));
        ASSERT_TRUE(ring.Object().ActiveInHierarchy());
        const glm::vec3 at = ring.GetTransform().Position(), ball = Ball(selected).GetTransform().Position();
        // Height is left out on purpose: the ring lies below the ball, so only the two ground axes
        // have to agree.
        EXPECT_NEAR(at.x, ball.x, 1e-4f);
        EXPECT_NEAR(at.z, ball.z, 1e-4f);
        // Cutting both colours down to vec3 drops alpha, so the ring may be more transparent than
        // the ball's colour.
        EXPECT_EQ(glm::vec3(ring.SharedMaterial()->Color), glm::vec3(Ball(selected).Setup->PlayerColor));
    }
    // It follows the ball through its slide.
    PressKey(Key::W);
    // Three frames land in the middle of the slide, so the next check sees a moving ball. The loop
    // after it then lets the slide finish before ball 0 is tapped.
    Step(3);
    EXPECT_NEAR(ring.GetTransform().Position().z, Ball(1).GetTransform().Position().z, 1e-4f);
    for (int i = 0; i < 60 && Controller().IsPlayerMoving; ++i)
        Step();
    TapBall(0);
    SlideUp();
    ASSERT_TRUE(Controller().IsGameEnded);
    Step();
    EXPECT_FALSE(ring.Object().ActiveInHierarchy());
}

TEST_F(BoardFeedbackTest, ATargetLightsWithAPopWhileItsBallStandsOnIt)
{
    LoadMain(0);
    BoardFeedback::TargetGlow& glow = Only<BoardFeedback::TargetGlow>();
    MeshRenderer& ring = *MapController::GetField(Controller().Targets[0]->Location)
                              ->Object()
                              .FindChild("TargetMarker")
                              ->GetComponent<MeshRenderer>();
    // Holds the very material the ring wears at rest. The check at the end compares pointers, so a
    // copy with equal values would not pass: the glow has to hand the original back.
    const std::shared_ptr<Material> plain = ring.SharedMaterial();
    EXPECT_FALSE(glow.IsLit(0));
    // Silence before the slide shows that the pop heard later comes from reaching the target and
    // not from the level opening.
    EXPECT_FALSE(Sound(SoundBank::Pop).IsPlaying());
    SlideUp();
    Step();
    EXPECT_TRUE(glow.IsLit(0));
    EXPECT_FALSE(glow.IsLit(1));
    EXPECT_TRUE(Sound(SoundBank::Pop).IsPlaying());
    EXPECT_GT(glm::length(ring.SharedMaterial()->Emission), 0.0f) << "the ring glows";
    EXPECT_GT(ring.GetTransform().LocalScale().x, 1.0f) << "and stands out from under its ball";

    // Leaving the target puts the ring back as it was.
    PressKey(Key::S);
    // S sends the ball back down the column it came up, off the target at (0, 2).
    for (int i = 0; i < 60 && Controller().IsPlayerMoving; ++i)
        Step();
    Step();
    EXPECT_FALSE(glow.IsLit(0));
    EXPECT_EQ(ring.SharedMaterial(), plain);
    // An exact comparison: the scale has to be set back to 1, since one that merely eased close to
    // it would fail.
    EXPECT_EQ(ring.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(BoardFeedbackTest, AtTheWinEachBallBurstsInItsColourAndTheBallsOnTargetsHop)
{
    LoadMain(0);
    SlideUp();
    TapBall(1);
    // The key is pressed directly because SlideUp would run the slide to its end, past the moment
    // that is checked next.
    PressKey(Key::W);
    // The winning slide is still running: no burst until the level is won.
    EXPECT_EQ(Ball(0).Object().FindChild("WinBurst"), nullptr);
    for (int i = 0; i < 60 && !Controller().IsGameEnded; ++i)
        Step();
    ASSERT_TRUE(Controller().IsGameEnded);
    Step();
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        GameObject* burst = Ball(i).Object().FindChild("WinBurst");
        ASSERT_NE(burst, nullptr);
        const ParticleSystem& system = *burst->GetComponent<ParticleSystem>();
        // An ASSERT, because the next line reads particle 0 and an emitter that has not fired yet
        // has none.
        ASSERT_GT(system.ParticleCount(), 0u);
        EXPECT_EQ(glm::vec3(system.ParticleAt(0).StartColor), glm::vec3(Ball(i).Setup->ParticleColor));
        EXPECT_EQ(Ball(i).BallAnimator()->CurrentState(), "Celebrate");
    }
    EXPECT_EQ(ActiveScene().FindObjectOfType<BoardFeedback::WinCelebration>()->Celebrated(), true);
}

TEST_F(BoardFeedbackTest, TheSelectionHintShowsOnAManyBallLevelUntilTheFirstOtherBallIsSelected)
{
    struct Case
    {
        const char* What;
        int Level;
        bool HintDone;
        bool Shows;
    };
    // Each row after the first removes one of the two conditions for the hint: a second ball on
    // the board, or a player who has not learned to select yet.
    const Case cases[] = {
        {"two balls, never learned", 0, false, true},
        {"one ball", 1, false, false},
        {"two balls, already learned", 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Preferences outlive a scene load, so each case starts from an empty store. This must
        // come before LoadMain, which writes the level keys into the same store.
        Prefs->DeleteAll();
        if (c.HintDone)
            Prefs->SetInt(UI::UISelectHint::ShownKey, 1);
        LoadMain(c.Level);
        GameObject* hint = Named("SelectHint");
        ASSERT_NE(hint, nullptr);
        // The hint object exists on every one of these levels; what differs is whether it is
        // switched on.
        EXPECT_EQ(hint->ActiveSelf(), c.Shows);
    }
    Prefs->DeleteAll();
    LoadMain(0);
    // Ball 0 is selected from the start, so this tap changes nothing and must not count as having
    // learned to select.
    TapBall(0);
    EXPECT_TRUE(Named("SelectHint")->ActiveSelf()) << "tapping the ball that is already selected";
    // The dead-end restart, which stands in its place sideways, has it step aside while it shows.
    Only<UI::UIDeadEndButton>().Offer();
    // Offer is called directly, so this part needs no analyser and no waiting for the delay.
    Step();
    EXPECT_FALSE(Named("SelectHint")->ActiveSelf()) << "at a dead end";
    EXPECT_EQ(Prefs->GetInt(UI::UISelectHint::ShownKey, 0), 0) << "not learned at a dead end";
    PressKey(Key::W);
    // A single frame after the key, the slide has just withdrawn the restart and the hint is
    // already back. The ball is still given time to stop before the next tap.
    Step();
    EXPECT_FALSE(Only<UI::UIDeadEndButton>().IsShown());
    EXPECT_TRUE(Named("SelectHint")->ActiveSelf()) << "back once the restart has gone";
    for (int i = 0; i < 60 && Controller().IsPlayerMoving; ++i)
        Step();
    TapBall(1);
    EXPECT_FALSE(Named("SelectHint")->ActiveSelf());
    // The stored 1 is the same flag the "already learned" case above sets by hand, so the hint
    // stays away on later levels.
    EXPECT_EQ(Prefs->GetInt(UI::UISelectHint::ShownKey, 0), 1);
}

TEST_F(BoardFeedbackTest, ADeadEndOffersARestartOnTheBoardAfterAMoment)
{
    auto analyzer = std::make_shared<FixedAnalyzer>();
    // Installed once on the runtime's service, before the first load, and used by all the scenes
    // loaded in the loop.
    Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(analyzer);
    struct Case
    {
        const char* What;
        Gameplay::LevelVerdict Answer;
        bool Offered;
    };
    const Case cases[] = {
        {"a win is still reachable", Gameplay::LevelVerdict::Solvable, false},
        {"the analyser could not tell", Gameplay::LevelVerdict::Unknown, false},
        {"no win is reachable", Gameplay::LevelVerdict::Unsolvable, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Set before the load, since the opening position is itself put to the analyser.
        analyzer->Answer = c.Answer;
        LoadMain(0);
        UI::UIDeadEndButton& deadEnd = Only<UI::UIDeadEndButton>();
        GameObject& button = *deadEnd.Button;
        EXPECT_FALSE(button.ActiveSelf()) << "not at once";
        // The wait is taken from the component plus a tenth of a second, so the test follows a
        // changed delay.
        StepSeconds(deadEnd.Delay + 0.1);
        EXPECT_EQ(button.ActiveSelf(), c.Offered);
    }
    // A slide hides it and asks again once the slide is over.
    const int asked = analyzer->Asked;
    // The last case leaves the verdict at Unsolvable, so the button is showing here and the
    // position after the slide counts as a dead end as well. The button must be gone without a
    // further frame.
    PressKey(Key::W);
    EXPECT_FALSE(Only<UI::UIDeadEndButton>().Button->ActiveSelf());
    for (int i = 0; i < 60 && Controller().IsPlayerMoving; ++i)
        Step();
    Step();
    // The slide spans many frames but adds exactly one question, so nothing is asked per frame or
    // while the ball is moving.
    EXPECT_EQ(analyzer->Asked, asked + 1) << "once per position";
    StepSeconds(Only<UI::UIDeadEndButton>().Delay + 0.1);
    // A handle can report that its object has been destroyed. Once the scene is rebuilt a raw
    // pointer could not be asked that, and Instance would give the new controller.
    Handle<PlayerController> playing = PlayerController::Instance();
    GameObject* restart = Only<UI::UIDeadEndButton>().Button->FindChild("DeadEndRestart");
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->ActiveInHierarchy());
    StepSeconds(0.5); // the button has grown in
    Click(*restart->GetComponent<RectTransform>());
    Step();
    EXPECT_FALSE(playing.IsAlive()) << "the level started over";
    // Still level 0: the button restarts the level and does not move on to the next.
    EXPECT_EQ(MapController::GetLastLevelId(), 0);

    // Without an analyser it never shows.
    Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(nullptr);
    LoadMain(0);
    StepSeconds(3.0);
    EXPECT_FALSE(Only<UI::UIDeadEndButton>().Button->ActiveSelf());
}

TEST_F(BoardFeedbackTest, TheLastLevelOfThePackSaysSoOnTheFirstPassOnly)
{
    struct Case
    {
        const char* What;
        int Stored, Increment;
        const char* Title;
    };
    // With three levels in the pack, index 2 is the last. The third row plays that same level with
    // an increment of 4, so the pass is the only thing that differs from the second row.
    const Case cases[] = {
        {"an earlier level", 0, 0, "Level complete"},
        {"the last level, first pass", 2, 0, "Pack complete!"},
        {"the last level on a later pass", 2, 4, "Level complete"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        LoadMain(c.Stored, c.Increment);
        WinTwoBalls();
        StepSeconds(0.6);
        GameObject* panel = Named("WinPanel");
        ASSERT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(panel->FindChild("Title")->GetComponent<Text>()->Content, c.Title);
    }
}

#ifdef GLIDEPOT_HAVE_RENDER_CPU
TEST_F(BoardFeedbackTest, ThePackCompleteTextStaysInsideItsCardOnPhoneScreens)
{
    // A pack as long as a grown one, so the count in the text is three digits wide.
    while (Levels->Levels.size() < 120)
        Levels->Levels.push_back({"more", kTwoBalls});
    // The test lays out the text again with the baked font and measures every glyph, because the
    // text's box alone does not show whether the wrapped lines fit inside it.
    const Render::BakedAtlas& atlas = Render::BakedFonts();
    for (const glm::ivec2 screen : {glm::ivec2{360, 640}, {390, 844}, {844, 390}, {1080, 1920}})
    {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Rt.Input().SetScreenSize(screen.x, screen.y);
        // The index counts from zero, so 119 is the last of the 120 levels. The added ones use the
        // two-ball board, which WinTwoBalls needs.
        LoadMain(119);
        WinTwoBalls();
        StepSeconds(1.5); // the panel is shown and its card has grown in
        GameObject* panel = Named("WinPanel");
        ASSERT_TRUE(panel->ActiveInHierarchy());
        const Text* hint = panel->FindChild("Hint")->GetComponent<Text>();
        EXPECT_NE(hint->Content.find("All 120 levels solved."), std::string::npos) << hint->Content;

        std::vector<UiDrawItem> items;
        for (const Canvas* canvas : SortedCanvases(Rt))
            CollectDrawItems(*canvas, items);
        const UiDrawItem* card = nullptr;
        const UiDrawItem* text = nullptr;
        for (const UiDrawItem& item : items)
        {
            // The card is the image drawn by the hint's parent object. Draw items are used because
            // they carry the final screen rectangle and scale after canvas layout.
            if (item.ImageRef && item.Owner == &hint->Object().GetTransform().Parent()->Object())
                card = &item;
            if (item.TextRef == hint)
                text = &item;
        }
        ASSERT_NE(card, nullptr);
        ASSERT_NE(text, nullptr);
        const Render::Font font(hint->Bold ? atlas.Bold : atlas.Regular, atlas);
        const float pixels = hint->FontSize * std::min(text->Scale.x, text->Scale.y);
        // Repeats the text's own alignment, wrapping and line spacing, at its font size scaled to
        // screen pixels, so lines break where the drawn ones do.
        const Render::TextLayout layout = font.Layout(hint->Content, pixels, text->Screen, hint->Alignment,
                                                      hint->WrapWords, hint->LineSpacing);
        // With no glyphs the loop below would check nothing and the test would pass without
        // testing.
        ASSERT_FALSE(layout.Quads.empty());
        // A quad holds the glyph's distance-field border around its ink.
        const float margin = static_cast<float>(Render::kGlyphPadding) * pixels / atlas.BasePixels;
        // Its two lines stay inside the text's own box, and half a line clear of Replay and Next above.
        const float clearance = pixels * 0.5f;
        // Quads are allowed to overhang by the margin, which is the atlas border scaled to the
        // drawn size: text at half of BasePixels has half of kGlyphPadding around it. Screen y
        // grows upwards here, so Max.y is the top of a glyph.
        for (const Render::GlyphQuad& q : layout.Quads)
        {
            EXPECT_GE(q.Min.x, card->Screen.Min.x - margin);
            EXPECT_LE(q.Max.x, card->Screen.Max.x + margin);
            EXPECT_GE(q.Min.y, card->Screen.Min.y - margin);
            EXPECT_GE(q.Min.y, text->Screen.Min.y - margin);
            EXPECT_LE(q.Max.y, text->Screen.Max.y + margin);
            for (const char* button : {"Replay", "Next"})
            {
                const UiRect by = Named(button)->GetComponent<RectTransform>()->ScreenRect();
                // Clearance matters only for glyphs that share some horizontal span with the
                // button; text beside a button has nothing above it to keep away from.
                if (q.Max.x > by.Min.x && q.Min.x < by.Max.x)
                {
                    // The quad reaches one margin above the ink, so the gap measured from it may
                    // be that much smaller than the half line wanted.
                    EXPECT_GE(by.Min.y - q.Max.y, clearance - margin) << "under " << button;
                }
            }
        }
    }
}
#endif

TEST_F(BoardFeedbackTest, ATapOnTheBannerOverTheWinPanelIsTheBannersNotTapAnywhere)
{
    Engine::UiAdPresenter ads(Rt);
    int left = 0;
    Engine::AdPresentation banner;
    banner.AdUnitId = "banner";
    banner.LeaveApplication = [&left] { ++left; };
    // The banner is shown before the scene loads and is tapped after it, so it has to survive the
    // load.
    ads.ShowBanner(banner, Engine::AdSize::Standard(), Engine::AdPosition::Bottom);
    LoadMain(0);
    WinTwoBalls();
    StepSeconds(2.0); // the panel is up and takes the next touch
    ASSERT_TRUE(Named("WinPanel")->ActiveInHierarchy());
    Handle<PlayerController> playing = PlayerController::Instance();
    // The banner covers part of the panel, and a touch on the panel would go on to the next level.
    // The handle and the counter together show which of the two received it.
    Tap(ads.Banner()->GetComponent<RectTransform>()->ScreenRect().Center());
    Step(2);
    EXPECT_TRUE(playing.IsAlive()) << "the level stays";
    EXPECT_EQ(left, 1) << "the banner was followed";
    // The centre of the fixture's 1080 by 1920 screen, away from the banner at the bottom.
    Tap({540.0f, 960.0f});
    Step(2);
    EXPECT_FALSE(playing.IsAlive()) << "a tap on the panel goes on";
}

TEST_F(BoardFeedbackTest, InterfaceButtonsClick)
{
    LoadMain(1);
    // Quiet after the load, so the click heard next belongs to the button.
    EXPECT_FALSE(Sound(SoundBank::Click).IsPlaying());
    Click(*Named("SettingsButton")->GetComponent<RectTransform>());
    EXPECT_TRUE(Sound(SoundBank::Click).IsPlaying());
}

TEST_F(BoardFeedbackTest, TheLevelCaptionReadsOnTheHorizonAndLongLevelNumbersFitTheirBox)
{
    // WCAG relative luminance: each sRGB channel is made linear, then weighted. Black gives 0 and
    // white gives 1.
    auto luminance = [](glm::vec4 c)
    {
        auto linear = [](float v)
        { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    LoadMain(0);
    const glm::vec4 caption = Named("LevelCaption")->GetComponent<Text>()->Color;
    const glm::vec4 behind = Camera::Main()->BackgroundColor;
    // The background is on top, so the caption must be the darker of the two: black on white would
    // give 1.05 / 0.05 = 21, while a caption lighter than the horizon gives less than 1 and fails.
    const float contrast = (luminance(behind) + 0.05f) / (luminance(caption) + 0.05f);
    EXPECT_GE(contrast, 4.5f) << "WCAG AA for text";

    struct Case
    {
        int Width, Height;
        int Increment; // makes the shown number long
    };
    // An increment of 1234566 on level 0 shows 1234567, seven digits, and 99998 shows 99999, five
    // digits. The first case shows a plain 1 and checks the normal size.
    for (const Case c :
         {Case{1080, 1920, 0}, {1080, 1920, 1234566}, {1920, 1080, 1234566}, {2520, 1080, 99998}})
    {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " +" << c.Increment);
        Rt.Input().SetScreenSize(c.Width, c.Height);
        LoadMain(0, c.Increment);
        const Text& number = *Named("LevelId")->GetComponent<Text>();
        ASSERT_EQ(number.Content, std::to_string(c.Increment + 1));
        // Seven digits take about 0.62 * 7 = 4.34 times the font size, roughly 521 at the usual
        // 120, so a narrower box needs a smaller font. The extra 0.5 absorbs rounding.
        const float box = Named("LevelId")->GetComponent<RectTransform>()->Size().x;
        // Bold digits advance about 0.62 of the font size.
        EXPECT_LE(0.62f * number.FontSize * static_cast<float>(number.Content.size()), box + 0.5f);
        if (number.Content.size() <= 3)
        {
            EXPECT_EQ(number.FontSize, 120.0f) << "short numbers keep their size";
        }
    }
}

TEST_F(BoardFeedbackTest, ALevelFadesInFromTheHorizonWithoutTakingThePointer)
{
    LoadMain(0);
    GameObject* veil = Named("TransitionVeil");
    ASSERT_NE(veil, nullptr);
    const Image& image = *veil->GetComponent<Image>();
    // With raycasts off, touches pass through the veil to the board, which the tap on ball 1 below
    // confirms in play.
    EXPECT_FALSE(image.RaycastTarget);
    ASSERT_TRUE(veil->ActiveSelf());
    // A copy of the alpha at this frame. The image is held by reference, so reading it again later
    // gives the faded value to compare with.
    const float early = image.Color.a;
    EXPECT_GT(early, 0.5f) << "the board starts under the veil";
    Step(5);
    EXPECT_LT(image.Color.a, early) << "and comes through it";
    // A tap while it fades selects the ball under it as ever.
    TapBall(1);
    EXPECT_EQ(Controller().CurrentPlayer(), &Ball(1));
    // The veil has to be switched off, not merely left fully transparent.
    StepSeconds(0.4);
    EXPECT_FALSE(veil->ActiveSelf()) << "gone once faded";
}
