// What decides whether a frame is drawn: two frames that show the same compare equal, every visible change
// makes them differ, and a still board of "Main" becomes a still picture once its looping decorations (the
// selected ball's bob, the ring under it) have settled after the player left it alone.
#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU

#include "app/render/frame_view.h"
#include "engine/core/runtime.h"
#include "engine/core/settle.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/settings/level_list_settings.h"
#include "tests/game/ui/ui_test_support.h"

#include <functional>
#include <memory>

namespace
{

using Render::FrameView;

Render::FrameView Collect(Engine::Runtime& rt, int width = 540, int height = 960)
{
    FrameView frame;
    Render::CollectFrame(rt, width, height, frame);
    return frame;
}

struct FrameViewTest : UiTest::RuntimeFixture
{
    std::shared_ptr<Engine::Material> Material = std::make_shared<Engine::Material>("plain");
    Engine::Camera* Camera = nullptr;
    Engine::MeshRenderer* Ball = nullptr;
    Engine::Image* Panel = nullptr;
    Engine::Text* Label = nullptr;

    Engine::RectTransform& LabelRect() const
    {
        return *Label->Object().GetComponent<Engine::RectTransform>();
    }

    FrameViewTest()
    {
        LoadScene(
            [this](Engine::Scene& scene)
            {
                Camera = &scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
                Ball = &scene.CreateObject("Ball").AddComponent<Engine::MeshRenderer>("Sphere", Material);
                Engine::GameObject& canvas = scene.CreateObject("Canvas");
                canvas.AddComponent<Engine::Canvas>();
                canvas.AddComponent<Engine::RectTransform>();
                Engine::GameObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
                panel.AddComponent<Engine::RectTransform>();
                Panel = &panel.AddComponent<Engine::Image>();
                Engine::GameObject& label = scene.CreateObject("Label", &canvas.GetTransform());
                label.AddComponent<Engine::RectTransform>();
                Label = &label.AddComponent<Engine::Text>();
                Label->Content = "Level 1";
            });
    }
};

TEST_F(FrameViewTest, TheSameSceneTwiceIsTheSameFrameAndEveryVisibleChangeMakesANewOne)
{
    const FrameView still = Collect(Rt);
    EXPECT_EQ(Collect(Rt), still);
    Step();
    EXPECT_EQ(Collect(Rt), still) << "a frame of nothing changed";

    struct Change
    {
        const char* What;
        std::function<void()> Make;
        std::function<void()> Undo;
    };
    const Change changes[] = {
        {"a transform",
         [&] {
             Ball->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
         },
         [&] {
             Ball->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
         }},
        {"a shared material's colour", [&] { Material->Color.r = 0.5f; }, [&] { Material->Color.r = 1.0f; }},
        {"a renderer hidden", [&] { Ball->SetEnabled(false); }, [&] { Ball->SetEnabled(true); }},
        {"the camera's background", [&] { Camera->BackgroundColor.g = 0.1f; },
         [&, was = Camera->BackgroundColor] { Camera->BackgroundColor = was; }},
        {"an image's colour", [&] { Panel->Color.a = 0.5f; }, [&] { Panel->Color.a = 1.0f; }},
        {"a pressed button's tint", [&] { Panel->StateTint.r = 0.8f; }, [&] { Panel->StateTint.r = 1.0f; }},
        {"a text", [&] { Label->Content = "Level 2"; }, [&] { Label->Content = "Level 1"; }},
        {"a text's size", [&] { Label->FontSize += 1.0f; }, [&] { Label->FontSize -= 1.0f; }},
        {"an interface element moved",
         [&] {
             LabelRect().SetAnchoredPosition({10.0f, LabelRect().AnchoredPosition().y});
         },
         [&] {
             LabelRect().SetAnchoredPosition({0.0f, LabelRect().AnchoredPosition().y});
         }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.What);
        c.Make();
        Step();
        EXPECT_NE(Collect(Rt), still);
        c.Undo();
        Step();
        EXPECT_EQ(Collect(Rt), still);
    }
    EXPECT_NE(Collect(Rt, 960, 540), still) << "the canvas turned";
}

TEST(SettledLoopTime, RunsUntilIdleThenStopsAtTheEndOfTheCycleAndGoesOnFromThere)
{
    struct Case
    {
        double Previous, Next;
        bool Idle;
        double Expected;
    };
    const Case cases[] = {
        {0.5, 0.6, false, 0.6},                // not idle: the loop's own time
        {0.5, 0.6, true, 0.6},                 // idle, the cycle's end not reached yet
        {1.5, 1.7, true, 1.6},                 // stops at the end of the cycle
        {1.6, 1.7, true, 1.6},                 // and stays there
        {0.0, 0.1, true, 0.0},                 // idle from the start: never leaves the rest pose
        {3.2, 3.3, false, 3.3},                // the next input lets it run on from where it stood
        {4.7, 9.0, true, 4.8},                 // a long step stops at the same end
        {4.8 + 1e-12, 5.0, true, 4.8 + 1e-12}, // rounding just past an end is still at that end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Previous << " -> " << c.Next << (c.Idle ? " idle" : ""));
        EXPECT_NEAR(Engine::SettledLoopTime(c.Previous, c.Next, 1.6, c.Idle), c.Expected, 1e-9);
    }
}

struct StillBoardTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();
    StillBoardTest()
    {
        Rt.Input().SetScreenSize(540, 960);
        // Two balls: the first is selected, bobbing in its breathing ring.
        Levels->Levels.push_back({"two",
                                  R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":2,"Y":0},{"X":2,"Y":1}],)"
                                  R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":2,"Y":0}],)"
                                  R"("PlayerTargets":[{"Id":1,"X":2,"Y":1},{"Id":2,"X":0,"Y":1}]})"});
        Prefs->SetInt("SelectHintDone", 1);
        LoadScene([this](Engine::Scene& scene) { Ostrin::Glidepot::Scenes::BuildMainScene(scene, Levels); });
    }
};

TEST_F(StillBoardTest, AStillBoardSettlesIntoAStillPictureAndMovesAgainWithTheNextKey)
{
    StepSeconds(1.0);
    ASSERT_NE(Ostrin::Glidepot::Gameplay::PlayerController::Instance()->CurrentPlayer(), nullptr);
    const FrameView breathing = Collect(Rt);
    Step();
    EXPECT_NE(Collect(Rt), breathing) << "the selected ball bobs while the player is about";

    // Left alone past the settling time and one whole cycle of the slowest loop: nothing moves any more.
    StepSeconds(Engine::Runtime::SettleAfter + 2.0);
    const FrameView settled = Collect(Rt);
    StepSeconds(2.0);
    EXPECT_EQ(Collect(Rt), settled);

    // A key the game does not use still counts as the player coming back.
    PressKey(Engine::Key::Q);
    StepSeconds(0.3);
    EXPECT_NE(Collect(Rt), settled);
}

} // namespace

#endif
