/*
 * Steps a Runtime by hand to check that a fade brings the alpha of an image or a canvas group
 * towards its target in the given time, and ends when the image's object is destroyed.
 */
#include "engine/core/runtime.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(FadeTest, FadesAnImageAlphaWithTheDefaultEaseAndLeavesItsColourAlone)
{
    Runtime rt;
    Image& image = rt.CreateObject("hand").AddComponent<Image>();
    image.Color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto fade = Tweens::Fade(image, 0.0f, 0.2f);
    rt.Step(0.1);
    // OutQuad is 1 - (1 - t)^2, so at t = 0.5 the fade has covered 0.75 of the way from 1 to 0.
    EXPECT_NEAR(image.Color.a, 0.25f, 1e-5f) << "OutQuad at half time";
    rt.Step(0.1);
    EXPECT_EQ(image.Color.a, 0.0f);
    EXPECT_EQ(image.Color.r, 0.2f);
    EXPECT_EQ(image.Color.b, 0.6f);
    EXPECT_TRUE(fade->IsComplete());
}

TEST(FadeTest, FadesACanvasGroup)
{
    Runtime rt;
    CanvasGroup& group = rt.CreateObject("panel").AddComponent<CanvasGroup>();
    group.SetAlpha(0.0f);
    Tweens::Fade(group, 1.0f, 0.5f)->SetEase(Ease::Linear);
    rt.Step(0.25);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
}

TEST(FadeTest, DiesWithTheImage)
{
    Runtime rt;
    GameObject& go = rt.CreateObject("hand");
    Image& image = go.AddComponent<Image>();
    auto fade = Tweens::Fade(image, 0.0f, 1.0f);
    rt.Step(0.1);
    rt.Destroy(go);
    rt.Step(0.1); // the image is freed at the end of this frame; the fade must not touch it
    // This frame runs after the image is gone, so a fade still alive would write to freed memory.
    rt.Step(0.1);
    EXPECT_TRUE(fade->IsKilled());
    EXPECT_EQ(TweenEngine::Of(rt).PlayingCount(), 0u);
}
