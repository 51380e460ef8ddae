// Asynchronous scene loads: progress, the activation hold at 0.9 and the completion event.
#include "engine/core/runtime.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(SceneLoadTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed)
{
    Runtime rt;
    // Counts runs of Main's build function, which shows whether the scene was built while its
    // activation was held back.
    int built = 0;
    rt.Scenes().SetBuildList({{"Loader", [](Scene& s) { s.CreateObject("loader"); }},
                              {"Main", [&](Scene& s)
                               {
                                   ++built;
                                   s.CreateObject("main");
                               }}});
    rt.Scenes().LoadSceneNow(0);
    auto op = rt.Scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Must be cleared before the first step, which could otherwise activate the scene.
    op->AllowSceneActivation = false;
    int completed = 0;
    op->Completed.Add(
        [&](AsyncOperation& done)
        {
            ++completed;
            EXPECT_TRUE(done.IsDone);
            EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Main") << "completion comes after activation";
        });
    EXPECT_FLOAT_EQ(op->Progress, 0.0f);
    // Several frames show that the load really holds at 0.9 and is not just one frame late.
    for (int frame = 0; frame < 5; ++frame)
    {
        rt.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(op->Progress, 0.9f);
        EXPECT_FALSE(op->IsDone);
        EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Loader");
    }
    // Even at 0.9 nothing of Main has been built; its build function runs only once activation is
    // allowed.
    EXPECT_EQ(built, 0);
    op->AllowSceneActivation = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(op->Progress, 1.0f);
    // One more step shows that the completion event is not raised again.
    rt.Step(1.0 / 60);
    EXPECT_EQ(completed, 1);
}

TEST(SceneLoadTest, UnknownScenesAreRefusedWithAnError)
{
    Runtime rt;
    MemorySink lines;
    Log::ScopedSink scoped(lines);
    // This setting outlives the test, so it is switched back on below, once the expected errors
    // have been logged.
    Log::SetStderr(false);
    rt.Scenes().SetBuildList({{"Main", nullptr}});
    // The list holds only index 0, so 3 is out of range. The refusal shows as a null operation
    // here, while the load by name below is checked through the log alone.
    EXPECT_EQ(rt.Scenes().LoadSceneAsync(3), nullptr);
    rt.Scenes().LoadScene("Nowhere");
    Log::SetStderr(true);
    EXPECT_TRUE(lines.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(lines.Contains(LogLevel::Error, "3"));
}

TEST(SceneLoadTest, FrameCounterCountsCompletedFrames)
{
    Runtime rt;
    EXPECT_EQ(rt.GetTime().FrameCount, 0u);
    rt.Step(0.01);
    rt.Step(0.01);
    EXPECT_EQ(rt.GetTime().FrameCount, 2u);
}
