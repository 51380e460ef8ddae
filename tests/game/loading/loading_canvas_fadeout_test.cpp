// The loading screen's fade, frame by frame: logos first, then the background, then the end of the
// loading sequence. Once the sequence completes, the screen's objects are freed at the end of that frame,
// so the tests that end it look at them only through handles.
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/loading/loading_canvas_fadeout.h"
#include "game/loading/loading_scene_controller.h"
#include "game/loading/loading_screen.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Alphas other than 0 and 1 make it visible whether the fade has written to an image: it replaces
// 0.3 and 0.5 on its first frame, while an idle fade leaves them. Both colours have distinct
// channels so that ExpectRgbKept notices a changed or swapped one.
constexpr glm::vec4 LogoColor{0.2f, 0.4f, 0.6f, 0.3f};
constexpr glm::vec4 BackgroundColor{0.9f, 0.8f, 0.7f, 0.5f};

class LoadingCanvasFadeoutTest : public ::testing::Test
{
protected:
    Engine::Runtime m_Runtime;
    LoadingScreen m_Screen;
    Engine::Image* m_SecondLogo = nullptr;
    Engine::Handle<Engine::GameObject> m_Canvas;
    // BuildScreen reads this flag and the next one, so a test must set them before it calls Build.
    bool m_WithController = true;
    bool m_WithBackground = true;

    void Build()
    {
        m_Runtime.Scenes().SetBuildList({{"Loader", [this](Engine::Scene& scene) { BuildScreen(scene); }}});
        m_Runtime.Scenes().LoadSceneNow(0);
    }

    void BuildScreen(Engine::Scene& scene)
    {
        Engine::GameObject& root = scene.CreateObject("LoadingCanvas");
        m_Canvas = &root;
        LoadingScreenLook look;
        look.LogoColor = LogoColor;
        look.BackgroundColor = BackgroundColor;
        m_Screen = AddLoadingScreen(root, LoaderSettings::MakeBasic(), look);
        // A child of the canvas, so it goes away with the canvas, and a second entry in the logo
        // list, so the tests see that the fade drives the whole list and not just one image.
        Engine::GameObject& second = scene.CreateObject("SecondLogo", &root.GetTransform());
        m_SecondLogo = &second.AddComponent<Engine::Image>();
        m_SecondLogo->Color = LogoColor;
        m_Screen.Fadeout->LogoImagesToControl.push_back(m_SecondLogo);
        // Only the fade's reference is cleared. The image itself stays in the scene, and
        // m_Screen.Background can still be read to show that nothing touched it.
        if (!m_WithBackground)
            m_Screen.Fadeout->BackgroundImageToControl = nullptr;
        // Removes just the controller component; the canvas and the fade stay. The end of the fade
        // then has no sequence to complete, and the images can be inspected afterwards.
        if (!m_WithController)
            m_Runtime.Destroy(*m_Screen.Controller);
    }

    // As the sequence does once the main scene is in; its own steps do nothing from this stage on.
    void BeginFade()
    {
        // With a controller the stage change must reach the fade through the notification. Without
        // one the test calls the listener itself, which starts the same fade.
        if (m_WithController)
            m_Screen.Controller->ChangeStageWithNotification(LoadingSceneStage::FadingOut);
        else
            m_Screen.Fadeout->OnLoadingStageChanged(LoadingSceneStage::FadingOut);
        EXPECT_TRUE(m_Screen.Fadeout->Enabled());
    }

    void ExpectRgbKept()
    {
        EXPECT_EQ(glm::vec3(m_Screen.Logo->Color), glm::vec3(LogoColor));
        EXPECT_EQ(glm::vec3(m_SecondLogo->Color), glm::vec3(LogoColor));
        EXPECT_EQ(glm::vec3(m_Screen.Background->Color), glm::vec3(BackgroundColor));
    }
};

struct FadeFrame
{
    double FrameLength; // seconds
    float Progress;
    float LogoAlpha;
    float BackgroundAlpha;
    bool Finished;
};

TEST_F(LoadingCanvasFadeoutTest, FadesLogosThenBackgroundFrameByFrame)
{
    m_WithController = false;
    Build();
    BeginFade();
    // Default speed 2 per second. The scene's alphas (0.3 and 0.5) are overwritten on the first frame.
    const std::vector<FadeFrame> frames{
        {0.0, 0.0f, 1.0f, 1.0f, false},
        {0.25, 0.5f, 1.0f, 1.0f, false},
        {0.25, 1.0f, 0.5f, 1.0f, false},
        {0.125, 1.25f, 0.25f, 1.0f, false},
        {0.125, 1.5f, 0.0f, 1.0f, false},
        {0.0, 1.5f, 0.0f, 1.0f, false},
        {1.0 / 12, 5.0f / 3, 0.0f, 1.0f, false},
        {0.125, 1.9166667f, 0.0f, 0.625f, false},
        {0.2, 2.3166667f, 0.0f, 0.025f, false},
        // 0.0025 is not yet below 0.001; the next frame takes it under and ends the fade.
        {0.0075, 2.3316667f, 0.0f, 0.0025f, false},
        {0.001, 2.3336667f, 0.0f, 0.0f, true},
        {0.5, 2.3336667f, 0.0f, 0.0f, true},
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const FadeFrame& f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        m_Runtime.Step(f.FrameLength);
        EXPECT_NEAR(m_Screen.Fadeout->Progress(), f.Progress, 1e-5f);
        EXPECT_NEAR(m_Screen.Logo->Color.a, f.LogoAlpha, 1e-5f);
        EXPECT_NEAR(m_SecondLogo->Color.a, f.LogoAlpha, 1e-5f);
        EXPECT_NEAR(m_Screen.Background->Color.a, f.BackgroundAlpha, 1e-5f);
        ExpectRgbKept();
        EXPECT_EQ(m_Screen.Fadeout->Started(), !f.Finished);
        EXPECT_EQ(m_Screen.Fadeout->Enabled(), !f.Finished);
        EXPECT_TRUE(m_Canvas.IsAlive()) << "no controller, nothing to complete";
    }
}

TEST_F(LoadingCanvasFadeoutTest, EndOfTheFadeCompletesTheSequenceOnThatFrame)
{
    Build();
    BeginFade();
    // Progress 0.25 a frame: 2.25 leaves the background at 0.125, 2.5 takes it under 0.001.
    for (int frame = 1; frame <= 9; ++frame)
    {
        m_Runtime.Step(0.125);
        // An assertion that ends the test, because the next line goes through m_Screen, which may
        // not be used once the canvas is gone.
        ASSERT_TRUE(m_Canvas.IsAlive()) << "frame " << frame;
        EXPECT_EQ(m_Screen.Controller->CurrentStage(), LoadingSceneStage::FadingOut);
    }
    EXPECT_NEAR(m_Screen.Background->Color.a, 0.125f, 1e-5f);
    m_Runtime.Step(0.125);
    EXPECT_FALSE(m_Canvas.IsAlive());
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
}

TEST_F(LoadingCanvasFadeoutTest, OneLongFrameRunsTheWholeFade)
{
    m_WithController = false;
    Build();
    BeginFade();
    // 1.2 s at speed 2 gives progress 2.4, past both ranges: unclamped, the alphas would be -0.9
    // and -0.1. The exact comparison with 0 therefore also checks the clamping.
    m_Runtime.Step(1.2);
    EXPECT_EQ(m_Screen.Logo->Color.a, 0.0f);
    EXPECT_EQ(m_Screen.Background->Color.a, 0.0f);
    EXPECT_FALSE(m_Screen.Fadeout->Started());
    EXPECT_FALSE(m_Screen.Fadeout->Enabled());
}

TEST_F(LoadingCanvasFadeoutTest, OneLongFrameEndsTheSequence)
{
    Build();
    BeginFade();
    m_Runtime.Step(1.2);
    EXPECT_FALSE(m_Canvas.IsAlive());
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
}

TEST_F(LoadingCanvasFadeoutTest, HalfSpeedDoublesEveryTime)
{
    m_WithController = false;
    Build();
    // Set after Build, which creates the fade, and before the first step, so the whole run uses
    // the one speed.
    m_Screen.Fadeout->FadeOutSpeed = 1.0f;
    BeginFade();
    double t = 0.0;
    double logosGoneAt = -1.0;
    double finishedAt = -1.0;
    for (int i = 0; i < 60 && finishedAt < 0.0; ++i)
    {
        // 0.0625 is exact in binary, so the summed times carry no rounding and can be compared
        // exactly. The logos reach 0 in frame 24, at 1.5 s; frame 37 ends at 2.3125 s, too early
        // for the background, so frame 38 finishes the fade. The limit of 60 frames keeps a fade
        // that never ends from hanging the test.
        m_Runtime.Step(0.0625);
        t += 0.0625;
        if (logosGoneAt < 0.0 && m_Screen.Logo->Color.a == 0.0f)
            logosGoneAt = t;
        if (!m_Screen.Fadeout->Started())
            finishedAt = t;
        if (t < 5.0 / 3.0)
        {
            EXPECT_EQ(m_Screen.Background->Color.a, 1.0f) << t;
        }
    }
    EXPECT_DOUBLE_EQ(logosGoneAt, 1.5);
    // The first frame past (3.5 - 0.001) / 1.5 s, just before 7/3 s.
    EXPECT_DOUBLE_EQ(finishedAt, 2.375);
}

TEST_F(LoadingCanvasFadeoutTest, OtherStagesChangeNothing)
{
    Build();
    for (LoadingSceneStage stage :
         {LoadingSceneStage::LoaderScene, LoadingSceneStage::LateLoaderScene, LoadingSceneStage::Complete})
    {
        m_Screen.Fadeout->OnLoadingStageChanged(stage);
        EXPECT_FALSE(m_Screen.Fadeout->Enabled()) << LoadingSceneStageName(stage);
    }
    m_Screen.Controller->ChangeStageWithNotification(LoadingSceneStage::LateLoaderScene);
    // 1.5 s would take a running fade to progress 3, beyond its end, so unchanged colours and zero
    // progress show that it never started.
    for (int i = 0; i < 3; ++i)
        m_Runtime.Step(0.5);
    EXPECT_FALSE(m_Screen.Fadeout->Enabled());
    EXPECT_FALSE(m_Screen.Fadeout->Started());
    EXPECT_EQ(m_Screen.Fadeout->Progress(), 0.0f);
    EXPECT_EQ(m_Screen.Logo->Color, LogoColor);
    EXPECT_EQ(m_Screen.Background->Color, BackgroundColor);
}

TEST_F(LoadingCanvasFadeoutTest, WithoutALiveControllerItOnlyDisablesItselfAndRunsOnce)
{
    m_WithController = false;
    Build();
    BeginFade();
    m_Runtime.Step(2.0);
    EXPECT_TRUE(m_Canvas.IsAlive());
    EXPECT_FALSE(m_Screen.Fadeout->Enabled());
    EXPECT_EQ(m_Screen.Background->Color.a, 0.0f);
    const float progress = m_Screen.Fadeout->Progress();
    // Puts a visible value back after the fade has ended. If the disabled component still ran, the
    // next step would write 0 over it.
    m_Screen.Logo->Color.a = 1.0f;
    m_Runtime.Step(1.0);
    EXPECT_EQ(m_Screen.Fadeout->Progress(), progress);
    EXPECT_EQ(m_Screen.Logo->Color.a, 1.0f);
}

TEST_F(LoadingCanvasFadeoutTest, MissingBackgroundStillEndsTheSequence)
{
    m_WithBackground = false;
    Build();
    BeginFade();
    // Progress 2 has the logos at 0 but is short of the end, so the canvas must still be there.
    // The next 0.25 s brings it to 2.5, and the sequence completes although there is no background
    // alpha to watch.
    m_Runtime.Step(1.0);
    ASSERT_TRUE(m_Canvas.IsAlive());
    EXPECT_EQ(m_Screen.Logo->Color.a, 0.0f);
    EXPECT_EQ(m_Screen.Background->Color, BackgroundColor);
    m_Runtime.Step(0.25);
    EXPECT_FALSE(m_Canvas.IsAlive());
}

} // namespace
