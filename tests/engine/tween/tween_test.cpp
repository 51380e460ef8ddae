/*
 * These tests step a Runtime by hand with fixed time steps and check how a tween moves a float
 * from its current value to an end value. Each tween is built by Tweens::To from a getter and a
 * setter, and from then on Rt.Step drives it: a step advances the tween, writes the value, then
 * runs the update callback and, at the end, the completion callback. Nothing here waits for real
 * time, so expected values follow directly from the step lengths.
 */
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{
// The callbacks hold a pointer to this fixture and write into its fields, so a tween made here
// must not be stepped after the fixture is gone.
struct TweenTest : ::testing::Test
{
    Runtime Rt;
    float X = 0.0f;
    std::vector<float> Seen; // X as OnUpdate saw it
    int Completions = 0;

    // Linear easing makes the value proportional to elapsed time, which lets tests work out the
    // expected X by hand. Seen gets one entry per update.
    std::shared_ptr<Tween> Make(float end, float duration)
    {
        auto t = Tweens::To([this] { return X; }, [this](float v) { X = v; }, end, duration);
        t->SetEase(Ease::Linear)
            .OnUpdate([this] { Seen.push_back(X); })
            .OnComplete([this] { ++Completions; });
        return t;
    }
};
} // namespace

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAndEndsExactlyOnTheEndValue)
{
    auto t = Make(10.0f, 0.5f);
    X = 2.0f; // after creation, before the first update: this is where it starts
    // Each step is a quarter of the 0.5 s duration, so X goes 4, 6, 8 and then 10 from its start
    // at 2.
    for (int i = 0; i < 4; ++i)
        Rt.Step(0.125);
    EXPECT_FLOAT_EQ(t->StartValue(), 2.0f);
    ASSERT_EQ(Seen.size(), 4u);
    EXPECT_NEAR(Seen[0], 2.0f + 8.0f * 0.25f, 1e-4f);
    EXPECT_NEAR(Seen[2], 2.0f + 8.0f * 0.75f, 1e-4f);
    EXPECT_EQ(Seen[3], 10.0f) << "the last value is the end value itself";
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(t->IsComplete());
    Rt.Step(0.125);
    EXPECT_EQ(Seen.size(), 4u) << "nothing after completion";
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenTest, FramesLongerThanTheTweenCompleteItInOneUpdate)
{
    for (double dt : {1.0 / 120, 1.0 / 60, 0.1, 1.0, 2.0})
    {
        SCOPED_TRACE(dt);
        X = 0.0f;
        Seen.clear();
        Completions = 0;
        auto t = Make(1.0f, 0.25f);
        int frames = 0;
        // The cap of 1000 frames turns a tween that never finishes into a failed check instead of
        // a hang.
        while (t->IsPlaying() && frames < 1000)
        {
            Rt.Step(dt);
            ++frames;
        }
        // For 0.25 s this gives 30, 15, 3, 1 and 1 frames. Subtracting 1e-9 stops a quotient a
        // hair above a whole number from being rounded up to an extra frame.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(0.25 / dt - 1e-9)));
        EXPECT_EQ(X, 1.0f);
        EXPECT_EQ(Completions, 1);
        EXPECT_EQ(Seen.size(), static_cast<std::size_t>(frames));
    }
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstUpdate)
{
    auto t = Make(3.0f, 0.0f);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(X, 0.0f) << "nothing happens inside To()";
    Rt.Step(1.0 / 60);
    EXPECT_EQ(X, 3.0f);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Seen, std::vector<float>{3.0f});
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd)
{
    auto killed = Make(1.0f, 1.0f);
    Rt.Step(0.25);
    killed->Kill();
    // A step after the kill would bring X to 0.5 if the tween were still running.
    Rt.Step(0.25);
    EXPECT_NEAR(X, 0.25f, 1e-5f);
    EXPECT_EQ(Completions, 0);
    EXPECT_TRUE(killed->IsKilled());

    auto completed = Make(4.0f, 1.0f);
    Rt.Step(0.25);
    completed->Kill(true);
    EXPECT_EQ(X, 4.0f);
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(completed->IsComplete());
    completed->Kill(true);
    EXPECT_EQ(Completions, 1) << "a finished tween ignores further kills";
}

TEST_F(TweenTest, KillFromItsOwnUpdateCallbackEndsIt)
{
    std::shared_ptr<Tween> t = Make(1.0f, 1.0f);
    // This replaces the callback Make installed. With both active, Seen would hold more than the
    // two values 0.25 and 0.5.
    t->OnUpdate(
        [&]
        {
            Seen.push_back(X);
            if (X >= 0.5f)
                t->Kill();
        });
    for (int i = 0; i < 8; ++i)
        Rt.Step(0.25);
    EXPECT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(TweenEngine::Of(Rt).PlayingCount(), 0u);
}

TEST_F(TweenTest, KillCompleteFromItsOwnUpdateCallbackWritesTheEndThenCompletes)
{
    std::shared_ptr<Tween> t = Make(8.0f, 1.0f);
    t->OnUpdate(
        [&]
        {
            Seen.push_back(X);
            // The kill writes the end value and runs this callback again from inside itself, so
            // the size check limits the kill to the first call. X is 2 on the first call and 8 on
            // the second.
            if (Seen.size() == 1)
                t->Kill(true);
        });
    Rt.Step(0.25);
    EXPECT_EQ(X, 8.0f);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Seen.size(), 2u);
}

TEST_F(TweenTest, DiesWithItsOwner)
{
    GameObject& owner = Rt.CreateObject("owner");
    auto t = Make(1.0f, 1.0f);
    t->SetOwner(owner);
    Rt.Step(0.25);
    Rt.Destroy(owner);
    Rt.Step(0.25);
    EXPECT_EQ(Seen.size(), 1u) << "no update once the owner is destroyed";
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(Completions, 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale)
{
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        .SetUnscaled(true);
    Rt.GetTime().TimeScale = 0.0f;
    // With a time scale of 0 only the unscaled tween advances, to 0.5. The next step adds 2 * 0.25
    // = 0.5 to the scaled one and 0.25 to the other.
    Rt.Step(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
    Rt.GetTime().TimeScale = 2.0f;
    Rt.Step(0.25);
    EXPECT_NEAR(scaled, 0.5f, 1e-6f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-6f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCustomShapesAreUsed)
{
    float a = 0.0f, b = 0.0f;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
        ->SetEase([](float t) { return t * t * t; });
    Rt.Step(0.5);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, while the custom cube gives 0.125.
    EXPECT_NEAR(a, 0.75f, 1e-5f);
    EXPECT_NEAR(b, 0.125f, 1e-5f);
}
