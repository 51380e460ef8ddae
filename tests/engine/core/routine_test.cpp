// Routines on game time, real time, predicates and frames; their end with the owner.
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Keeps the marks in the order the routines wrote them, so a test can check both what ran and in
// which order.
struct Host : Component
{
    std::vector<std::string> Marks;
};

// The wait length is copied into the routine's frame, but the host is held by reference, so the
// host must live for as long as the routine can still be resumed.
Routine WaitGame(Host& h, double s)
{
    h.Marks.push_back("begin");
    co_await WaitForSeconds{s};
    h.Marks.push_back("game");
}
Routine WaitReal(Host& h, double s)
{
    co_await WaitForSecondsRealtime{s};
    h.Marks.push_back("real");
}
// Each mark is written after its wait: starting this routine leaves no mark, the first step writes
// "frame0", and the third writes "frame2" and ends the loop.
Routine Frames(Host& h)
{
    for (int i = 0; i < 3; ++i)
    {
        co_await NextFrame{};
        h.Marks.push_back("frame" + std::to_string(i));
    }
}

// The scene's build function sets H while LoadSceneNow runs in the constructor, so every test body
// starts with a loaded scene and a host ready to run routines.
struct RoutineTest : ::testing::Test
{
    Runtime Rt;
    Host* H = nullptr;
    RoutineTest()
    {
        Rt.Scenes().SetBuildList(
            {{"Main", [this](Scene& s) { H = &s.CreateObject("host").AddComponent<Host>(); }}});
        Rt.Scenes().LoadSceneNow(0);
    }
    // Steps until the game time passes t, returning the game time of the frame where mark first appears.
    double StepUntilMark(const std::string& mark, double dt, double limit = 10.0)
    {
        // The limit is measured in game time, so the step and the time scale must both be above
        // zero for the loop to end when the mark never appears.
        while (Rt.GetTime().GameTime < limit)
        {
            Rt.Step(dt);
            for (auto& m : H->Marks)
                if (m == mark)
                    return Rt.GetTime().GameTime;
        }
        // No game time a test waits for is negative, so a missing mark fails the caller's
        // comparison.
        return -1;
    }
};
} // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesOnGameTime)
{
    H->StartRoutine(WaitGame(*H, 0.5));
    // Checked before any step: starting a routine already runs its body up to the first wait.
    EXPECT_EQ(H->Marks, std::vector<std::string>{"begin"});
    // Thirty steps of 1/60 s make 0.5 s. The tolerance is far smaller than one step, so resuming a
    // frame early or late would fail.
    EXPECT_NEAR(StepUntilMark("game", 1.0 / 60), 0.5, 1e-6);
}

TEST_F(RoutineTest, TimeScaleStretchesGameTimeButNotRealTime)
{
    Rt.GetTime().TimeScale = 0.5f;
    H->StartRoutine(WaitGame(*H, 0.5));
    H->StartRoutine(WaitReal(*H, 0.5));
    int frames = 0;
    bool realSeen = false;
    while (frames < 200)
    {
        // Each step adds 0.1 s of real time but only 0.05 s of game time, so waits of 0.5 s end
        // after 5 and 10 steps.
        Rt.Step(0.1);
        ++frames;
        bool real = std::find(H->Marks.begin(), H->Marks.end(), "real") != H->Marks.end();
        bool game = std::find(H->Marks.begin(), H->Marks.end(), "game") != H->Marks.end();
        if (real && !realSeen)
        {
            realSeen = true;
            EXPECT_EQ(frames, 5) << "0.5 s of real time";
            EXPECT_FALSE(game);
        }
        if (game)
        {
            EXPECT_EQ(frames, 10) << "0.5 s of game time at half speed";
            break;
        }
    }
    EXPECT_TRUE(realSeen);
}

TEST_F(RoutineTest, WaitUntilAndNextFrameNeverResumeInTheFrameTheyWaited)
{
    bool ready = false;
    H->StartRoutine(Frames(*H));
    // The lambda captures nothing and takes its state as parameters. Parameters are kept in the
    // routine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    H->StartRoutine(
        [](Host& h, bool& flag) -> Routine
        {
            co_await WaitUntil{[&] { return flag; }};
            h.Marks.push_back("until");
        }(*H, ready));
    Rt.Step(0.01);
    EXPECT_EQ(H->Marks, std::vector<std::string>{"frame0"});
    // Changed between two steps, so the next step is the first whose check can see it. The marks
    // then follow the order in which the routines were started.
    ready = true;
    Rt.Step(0.01);
    EXPECT_EQ(H->Marks, (std::vector<std::string>{"frame0", "frame1", "until"}));
    Rt.Step(0.01);
    Rt.Step(0.01);
    EXPECT_EQ(H->Marks.back(), "frame2");
    EXPECT_EQ(Rt.RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDeactivatedOrDestroyed)
{
    H->StartRoutine(WaitGame(*H, 0.05));
    H->Object().SetActive(false);
    EXPECT_EQ(Rt.RoutineCount(), 0u);
    H->Object().SetActive(true);
    // Ten steps make 0.1 s, twice the wait, so a routine that had survived would have written
    // "game" by now.
    for (int i = 0; i < 10; ++i)
        Rt.Step(0.01);
    EXPECT_EQ(H->Marks, std::vector<std::string>{"begin"}) << "a deactivated routine does not come back";

    H->StartRoutine(WaitGame(*H, 0.05));
    Rt.Destroy(H->Object());
    // The count falls at once, before a step frees the object. H must not be read after the steps
    // below.
    EXPECT_EQ(Rt.RoutineCount(), 0u);
    for (int i = 0; i < 10; ++i)
        Rt.Step(0.01);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject)
{
    H->StartRoutine(
        [](Host& h) -> Routine
        {
            co_await NextFrame{};
            // Destroying the owner does not cut the running body short: it goes on to its next
            // wait, and h can still be used because the object is freed only at the end of the
            // frame.
            Runtime::Current().Destroy(h.Object());
            h.Marks.push_back("after destroy");
            co_await NextFrame{};
            h.Marks.push_back("never");
        }(*H));
    // Taken before the destroy, because H itself says nothing about whether its object still
    // exists.
    Handle<Host> handle = H;
    Rt.Step(0.01);
    Rt.Step(0.01);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(Rt.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilReadsStateKeptInTheRoutinesLocals)
{
    // Shared state and text stay in the routine's frame; the predicate reaches them by reference. The
    // routine is resumed once and then destroyed while it waits.
    H->StartRoutine(
        [](Host& h) -> Routine
        {
            const auto flag = std::make_shared<int>(3);
            const std::string word = "a text long enough to live on the heap, not in the string itself";
            co_await WaitUntil{[&flag, &word] { return *flag == 3 && !word.empty(); }};
            h.Marks.push_back("resumed");
            // The flag stays 3, so this wait never ends and the routine is destroyed here, with
            // its locals still holding heap memory.
            co_await WaitUntil{[&flag, &word] { return *flag == 4 && word.size() > 1; }};
            h.Marks.push_back("never");
        }(*H));
    Rt.Step(0.01);
    Rt.Step(0.01);
    EXPECT_EQ(H->Marks, std::vector<std::string>{"resumed"});
    Rt.Destroy(H->Object());
    Rt.Step(0.01);
    static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>>,
                  "a predicate that owns state is refused at compile time");
}
