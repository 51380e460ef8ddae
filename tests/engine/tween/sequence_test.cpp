/*
 * Checks a timeline of tweens and callbacks by stepping a Runtime in chosen frame lengths and
 * comparing what ran with what was due. Callbacks report through Note, which stamps them with the
 * frame and with the value of one shared linear tween, so both their order and their exact moment
 * inside a long frame can be read from the Log. A Probe component runs test code within a frame,
 * before or after the tween step, because the time a sequence first receives depends on where it
 * was built.
 */
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tweens.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Runs test code from inside a frame's Update or LateUpdate.
class Probe : public Component
{
public:
    std::function<void()> OnUpdateFn, OnLateUpdateFn;
    void Update() override
    {
        if (OnUpdateFn)
            OnUpdateFn();
    }
    void LateUpdate() override
    {
        if (OnLateUpdateFn)
            OnLateUpdateFn();
    }
};

struct Entry
{
    std::string What;
    int Frame;   // index of the Step in which it ran, 0-based
    float Value; // the tween's value at that moment
};

struct SequenceTest : ::testing::Test
{
    Runtime Rt;
    int Frame = 0;
    float Progress = 0.0f;
    std::vector<Entry> Log;

    void Note(const std::string& what) { Log.push_back({what, Frame, Progress}); }
    void Step(double dt)
    {
        // Frame goes up only after this returns, so code running inside the step sees the index of
        // its own frame.
        Rt.Step(dt);
        ++Frame;
    }
    // Resets Progress at once and takes it to 1 in a straight line, so after t seconds it reads t
    // / duration. Tweens made here share that one value.
    std::shared_ptr<Tween> ProgressTween(float duration)
    {
        Progress = 0.0f;
        auto t = Tweens::To([this] { return Progress; }, [this](float v) { Progress = v; }, 1.0f, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (auto& e : Log)
            out.push_back(e.What);
        return out;
    }
    // Answers the first entry of that name. A missing one gives frame -1 and value -1, so the
    // comparisons fail with a message; that entry is static because the caller gets a reference.
    const Entry& Find(const std::string& what) const
    {
        for (auto& e : Log)
            if (e.What == what)
                return e;
        static const Entry none{"<missing>", -1, -1.0f};
        return none;
    }
};

// The first 0-based frame at whose end the clock has reached t.
int FrameOf(double t, double dt)
{
    // For t = 0.3 and dt = 0.1 this is 3 frames, hence index 2. The 1e-6 keeps a quotient that
    // rounding put just above a whole number from costing a frame, and max turns the -1 of t = 0
    // into 0.
    return std::max(0, static_cast<int>(std::ceil(t / dt - 1e-6)) - 1);
}
} // namespace

// A slide-shaped timeline: a tween over the whole length and callbacks at every step, two sharing 0.2 s.
TEST_F(SequenceTest, EveryFrameLengthRunsEachItemOnceInTimeOrderThenCompletes)
{
    // These range from 36 frames for the whole timeline to one frame longer than all of it, where
    // the items fall due together and must still run one by one.
    for (double dt : {1.0 / 120, 1.0 / 60, 0.1, 1.0, 2.0})
    {
        SCOPED_TRACE("frame length " + std::to_string(dt));
        Log.clear();
        Frame = 0;
        auto seq = Tweens::NewSequence();
        // Insertion order differs from time order: the sequence runs items by time, and those of
        // equal time as inserted, so c0.2a comes before c0.2b.
        seq->InsertCallback(0.3f, [this] { Note("c0.3"); });
        seq->InsertCallback(0.1f, [this] { Note("c0.1"); });
        seq->InsertCallback(0.2f, [this] { Note("c0.2a"); });
        seq->InsertCallback(0.2f, [this] { Note("c0.2b"); });
        seq->InsertCallback(0.0f, [this] { Note("c0"); });
        seq->Insert(0.0f, *ProgressTween(0.3f));
        seq->OnComplete([this] { Note("done"); });
        EXPECT_DOUBLE_EQ(seq->Duration(), 0.3f);

        for (int i = 0; i < 200 && seq->IsPlaying(); ++i)
            Step(dt);

        EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c0.1", "c0.2a", "c0.2b", "c0.3", "done"}));
        for (auto [name, t] :
             {std::pair{"c0", 0.0}, {"c0.1", 0.1}, {"c0.2a", 0.2}, {"c0.3", 0.3}, {"done", 0.3}})
        {
            const Entry& e = Find(name);
            EXPECT_EQ(e.Frame, FrameOf(t, dt)) << name;
            // With a 1 s frame all the callbacks run in frame 0, yet c0.1 must see 0.1 / 0.3 =
            // 0.333 and not the end value 1.
            EXPECT_NEAR(e.Value, t / 0.3, 1e-4) << name << ": the tween is brought to the callback's moment";
        }
        EXPECT_TRUE(seq->IsComplete());
        EXPECT_FALSE(seq->IsPlaying());
        EXPECT_EQ(Progress, 1.0f);
    }
}

TEST_F(SequenceTest, BuiltDuringUpdateItsTimeZeroRunsInTheSameFrameWithNoTimeLost)
{
    auto& probe = Rt.CreateObject("probe").AddComponent<Probe>();
    std::shared_ptr<Sequence> seq;
    probe.OnUpdateFn = [&]
    {
        if (Frame != 3 || seq)
            return;
        seq = Tweens::NewSequence();
        seq->InsertCallback(0.0f, [this] { Note("arrive"); });
        seq->InsertCallback(0.05f, [this] { Note("later"); });
        seq->Insert(0.0f, *ProgressTween(0.1f).get());
    };
    for (int i = 0; i < 3; ++i)
        Step(1.0 / 60);
    Step(1.0 / 60);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].What, "arrive");
    EXPECT_EQ(Log[0].Frame, 3) << "the frame that built it";
    EXPECT_EQ(Progress, 0.0f) << "its first update is at its time 0";
    // Frames 4 and 5 bring the sequence to 1/60 and 2/60 s, short of 0.05; frame 6 brings it to
    // 3/60.
    Step(1.0 / 60);
    Step(1.0 / 60);
    EXPECT_EQ(Log.size(), 1u);
    Step(1.0 / 60);
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1].Frame, 6) << "0.05 s = three frames after the one that built it";
}

TEST_F(SequenceTest, BuiltAfterTheTweenStepItStartsNextFrameWithThatFramesTime)
{
    auto& probe = Rt.CreateObject("probe").AddComponent<Probe>();
    std::shared_ptr<Sequence> seq;
    // LateUpdate comes after the tweens have been advanced, so the sequence gets nothing in this
    // frame and the whole 0.025 s of the next one: 0.025 / 0.1 = 0.25.
    probe.OnLateUpdateFn = [&]
    {
        if (seq)
            return;
        seq = Tweens::NewSequence();
        seq->InsertCallback(0.0f, [this] { Note("zero"); });
        seq->Insert(0.0f, *ProgressTween(0.1f));
    };
    Step(0.025);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Progress, 0.0f);
    Step(0.025);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].Frame, 1);
    EXPECT_NEAR(Progress, 0.25f, 1e-5f) << "the 0.025 s that passed since it was made";
}

TEST_F(SequenceTest, BuiltBetweenFramesItGetsTheNextFramesTime)
{
    auto seq = Tweens::NewSequence();
    seq->InsertCallback(0.1f, [this] { Note("c"); });
    Step(0.1);
    EXPECT_EQ(Names(), std::vector<std::string>{"c"});
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, KillFromInsideACallbackStopsEverythingAfterIt)
{
    std::shared_ptr<Sequence> seq = Tweens::NewSequence();
    seq->InsertCallback(0.1f, [this] { Note("c0.1"); });
    seq->InsertCallback(0.2f,
                        [&]
                        {
                            Note("killer");
                            seq->Kill();
                            seq->Kill(); // twice is harmless
                        });
    seq->InsertCallback(0.2f, [this] { Note("same-moment-after"); });
    seq->InsertCallback(0.3f, [this] { Note("c0.3"); });
    seq->Insert(0.0f, *ProgressTween(0.4f));
    seq->OnComplete([this] { Note("done"); });
    // One step covers the whole timeline, so only the kill can stop the later items, including the
    // one due at the same moment. The tween stays at 0.2 / 0.4 = 0.5.
    Step(1.0);
    Step(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0.1", "killer"}));
    EXPECT_NEAR(Progress, 0.5f, 1e-4f) << "the tween stays where the kill found it";
    EXPECT_TRUE(seq->IsKilled());
    EXPECT_EQ(TweenEngine::Of(Rt).PlayingCount(), 0u);
}

TEST_F(SequenceTest, KillCompleteRunsWhatIsLeftInOrderThenTheCompletion)
{
    for (bool fromInside : {false, true})
    {
        SCOPED_TRACE(fromInside ? "from its own callback" : "from outside");
        Log.clear();
        std::shared_ptr<Sequence> seq = Tweens::NewSequence();
        seq->InsertCallback(0.1f,
                            [&, fromInside]
                            {
                                Note("c0.1");
                                if (fromInside)
                                    seq->Kill(true);
                            });
        seq->InsertCallback(0.5f, [this] { Note("c0.5"); });
        seq->InsertCallback(0.3f, [this] { Note("c0.3"); });
        seq->Insert(0.2f, *ProgressTween(0.6f));
        seq->OnComplete([this] { Note("done"); });
        // Only c0.1 falls due by time in this step. Kill(true) runs the rest in time order,
        // bringing the tween to each moment: at 0.3 s it has done 0.1 of its 0.6 s.
        Step(0.15);
        if (!fromInside)
            seq->Kill(true);
        EXPECT_EQ(Names(), (std::vector<std::string>{"c0.1", "c0.3", "c0.5", "done"}));
        EXPECT_EQ(Progress, 1.0f);
        EXPECT_NEAR(Find("c0.3").Value, 0.1f / 0.6f, 1e-4f);
        EXPECT_TRUE(seq->IsComplete());
    }
}

TEST_F(SequenceTest, AnInsertedTweenStartsFromTheValueItFindsWhenTheSequenceReachesIt)
{
    float x = 0.0f;
    auto seq = Tweens::NewSequence();
    seq->InsertCallback(0.4f, [&] { x = 5.0f; });
    auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f);
    t->SetEase(Ease::Linear);
    seq->Insert(0.5f, *t);
    // Creating a tween registers it with the engine and Insert takes it off again, so the count of
    // 1 is the sequence alone.
    EXPECT_EQ(TweenEngine::Of(Rt).PlayingCount(), 1u) << "the sequence drives the tween now";
    // Reaches 0.75 s, halfway through the tween. It starts from the 5 set at 0.4 s, not from the 0
    // that x held when it was made, hence 5 + 5 * 0.5 = 7.5.
    for (int i = 0; i < 3; ++i)
        Step(0.25);
    EXPECT_FLOAT_EQ(t->StartValue(), 5.0f);
    EXPECT_NEAR(x, 7.5f, 1e-4f);
    EXPECT_DOUBLE_EQ(seq->Duration(), 1.0);
}

TEST_F(SequenceTest, RefusesTweensThatFinishedOrBelongToAnotherSequence)
{
    // Before :: only types and namespaces are looked up, so this is the engine's Log and not the
    // fixture's vector of the same name.
    Log::SetStderr(false);
    MemorySink sink;
    Log::ScopedSink scoped(sink);
    auto first = Tweens::NewSequence();
    auto second = Tweens::NewSequence();
    auto tween = ProgressTween(0.2f);
    first->Insert(0.0f, *tween);
    second->Insert(0.0f, *tween);
    EXPECT_EQ(second->ItemCount(), 0u);
    auto finished = ProgressTween(0.0f);
    Step(0.01);
    second->Insert(0.0f, *finished);
    EXPECT_EQ(second->ItemCount(), 0u);
    EXPECT_EQ(sink.Lines.size(), 2u);
    Log::SetStderr(true);
}

TEST_F(SequenceTest, EmptyAndIntervalOnlySequences)
{
    auto empty = Tweens::NewSequence();
    empty->OnComplete([this] { Note("empty"); });
    auto waiting = Tweens::NewSequence();
    // Each append adds at the current end: the callback falls at 0.5 s and the second interval
    // moves the end to 0.75 s. The steps below reach 0.4, 0.6 and 0.8 s.
    waiting->AppendInterval(0.5f).AppendCallback([this] { Note("after-interval"); }).AppendInterval(0.25f);
    waiting->OnComplete([this] { Note("waited"); });
    EXPECT_DOUBLE_EQ(waiting->Duration(), 0.75);
    Step(0.4);
    EXPECT_EQ(Names(), std::vector<std::string>{"empty"});
    Step(0.2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"empty", "after-interval"}));
    Step(0.2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"empty", "after-interval", "waited"}));
}

TEST_F(SequenceTest, DiesWithItsOwnerEvenWhenTheOwnerDiesInOneOfItsCallbacks)
{
    GameObject& owner = Rt.CreateObject("ball");
    auto seq = Tweens::NewSequence();
    seq->SetOwner(owner);
    seq->InsertCallback(0.1f,
                        [&]
                        {
                            Note("c0.1");
                            // Destroying the owner ends the sequence at once: neither the callback
                            // due at the same moment nor the later one within this long step may
                            // run.
                            Rt.Destroy(owner);
                        });
    seq->InsertCallback(0.1f, [this] { Note("same-moment"); });
    seq->InsertCallback(0.2f, [this] { Note("c0.2"); });
    seq->OnComplete([this] { Note("done"); });
    Step(1.0);
    EXPECT_EQ(Names(), std::vector<std::string>{"c0.1"});
    EXPECT_TRUE(seq->IsKilled());
}

TEST_F(SequenceTest, ACompletionThatBuildsTheNextRunLoopsWithoutRunningTwiceInOneUpdate)
{
    int runs = 0;
    std::shared_ptr<Sequence> current;
    std::function<void()> play = [&]
    {
        if (current)
            current->Kill(); // the sequence that is completing: harmless
        ++runs;
        current = Tweens::NewSequence();
        current->InsertCallback(0.5f, [] {});
        current->AppendInterval(0.5f);
        current->OnComplete(play);
    };
    play();
    // Each run lasts 1 s, so the first completes with 4 s to spare. That time is not passed on, or
    // several more runs could finish in this one step.
    Step(5.0);
    EXPECT_EQ(runs, 2) << "the next run waits for the next update";
    Step(0.5);
    EXPECT_EQ(runs, 2);
    Step(0.5);
    EXPECT_EQ(runs, 3);
}

TEST_F(SequenceTest, CallbacksAreReleasedOnceTheSequenceFinishesEvenIfTheCallerKeepsIt)
{
    auto record = std::make_shared<int>(0);
    std::weak_ptr<int> watch = record;
    auto seq = Tweens::NewSequence();
    seq->InsertCallback(0.5f, [record] { ++*record; });
    seq->OnComplete([record] { ++*record; });
    auto t = ProgressTween(0.5f);
    t->OnUpdate([record] {});
    seq->Insert(0.0f, *t);
    // From here only three lambdas hold the counter: the callback, the completion and the tween's
    // update. It expires once all three are dropped, though seq and t stay alive in the test.
    record.reset();
    Step(0.25);
    EXPECT_FALSE(watch.expired());
    Step(0.25);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_TRUE(watch.expired());
}

TEST_F(SequenceTest, UnscaledSequencesRunWhileGameTimeIsStopped)
{
    auto seq = Tweens::NewSequence();
    seq->SetUnscaled(true).InsertCallback(0.1f, [this] { Note("unscaled"); });
    auto scaled = Tweens::NewSequence();
    scaled->InsertCallback(0.1f, [this] { Note("scaled"); });
    Rt.GetTime().TimeScale = 0.0f;
    Step(0.2);
    EXPECT_EQ(Names(), std::vector<std::string>{"unscaled"});
}

TEST_F(SequenceTest, ItemsInsertedByACallbackRunInTheSameUpdateWhenTheirTimeHasCome)
{
    std::shared_ptr<Sequence> seq = Tweens::NewSequence();
    seq->InsertCallback(0.1f,
                        [&]
                        {
                            Note("c0.1");
                            // This moment has already passed, so it runs next, before c0.2. The
                            // one at 0.3 s lies beyond the old end, so the completion must wait
                            // for it.
                            seq->InsertCallback(0.05f, [this] { Note("late-past"); });
                            seq->InsertCallback(0.3f, [this] { Note("late-future"); });
                        });
    seq->InsertCallback(0.2f, [this] { Note("c0.2"); });
    seq->OnComplete([this] { Note("done"); });
    Step(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0.1", "late-past", "c0.2", "late-future", "done"}));
}

// A tween's update may insert too: what it inserts at a moment already passed runs in that same update,
// after the tween reached the update's end (a callback, and a tween that then starts late).
TEST_F(SequenceTest, ItemsInsertedFromATweensUpdateRunInThatUpdate)
{
    std::shared_ptr<Sequence> seq = Tweens::NewSequence();
    float other = 0.0f;
    std::shared_ptr<Tween> late;
    auto t = ProgressTween(0.4f);
    t->OnUpdate(
        [&]
        {
            // Inserts once, in the first update that finds the tween at half or more. Steps of
            // 0.125 s give 0.3125 and then 0.625, so that is the second frame.
            if (late || Progress < 0.5f)
                return;
            seq->InsertCallback(0.1f, [this] { Note("from-update"); });
            late = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
            late->SetEase(Ease::Linear);
            // Its start lies 0.25 s back, so the new tween catches up at once to 0.25 / 0.5 = 0.5.
            // It also moves the sequence's end from 0.4 to 0.5 s.
            seq->Insert(0.0f, *late);
        });
    seq->Insert(0.0f, *t);
    seq->InsertCallback(0.35f, [this] { Note("c0.35"); });
    seq->OnComplete([this] { Note("done"); });
    Step(0.125);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(other, 0.0f);
    Step(0.125);
    ASSERT_EQ(Names(), std::vector<std::string>{"from-update"});
    EXPECT_EQ(Log[0].Frame, 1);
    // The late callback sees 0.25 / 0.4 = 0.625, the value at the end of the update, and not the
    // 0.25 that the tween had at 0.1 s.
    EXPECT_FLOAT_EQ(Log[0].Value, 0.625f);
    EXPECT_FLOAT_EQ(other, 0.5f) << "started at 0, reached at once the update's 0.25 s";
    Step(0.125);
    EXPECT_EQ(Names(), (std::vector<std::string>{"from-update", "c0.35"}));
    EXPECT_FLOAT_EQ(Find("c0.35").Value, 0.875f);
    EXPECT_FLOAT_EQ(other, 0.75f);
    Step(0.125);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FLOAT_EQ(other, 1.0f) << "the late tween ends at 0.5 s, the sequence's new end";
    EXPECT_EQ(Names(), (std::vector<std::string>{"from-update", "c0.35", "done"}));
}
