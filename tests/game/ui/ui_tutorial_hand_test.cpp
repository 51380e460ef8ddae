// The tutorial hand: made by the spawner on level index 0 only, looping its swipe with the finger
// pressed then lifted, stopping where it is at the first key or touch and fading out.
#include "engine/anim/animation_curve.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/map_controller.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_tutorial_hand.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::UI::TutorialSpawnerController;
using Ostrin::Glidepot::UI::UITutorialHand;

namespace
{
// Follows a tutorial hand from its creation by a spawner through its looping swipe to its
// fade-out. Load stores a level number, builds a map controller and a spawner, and steps one
// frame, after which helpers look up the hand below the spawner. Fixture fields such as the
// duration, curves and map flag must be set before Load, because they are read while the scene and
// the hand are made. The two positions differ only in y, by 300 units, so progress along the swipe
// can be read from y alone.
const glm::vec3 kStart{10.0f, 20.0f, 0.0f};
const glm::vec3 kEnd{10.0f, 320.0f, 0.0f};

// Makes count levels named L0, L1 and so on, each with a single field; the tests need only their
// number and order.
std::shared_ptr<LevelListSettings> Levels(int count)
{
    auto levels = std::make_shared<LevelListSettings>();
    for (int i = 0; i < count; ++i)
        levels->Levels.push_back({"L" + std::to_string(i), R"({"Fields":[{"X":0,"Y":0}]})"});
    return levels;
}

struct TutorialTest : UiTest::RuntimeFixture
{
    AnimationCurve Down = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve Top = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float Duration = 0.5f;
    bool WithMap = true;
    Handle<TutorialSpawnerController> Spawner;

    // The lambda holds this and reads Duration, Down and Top when the template is instantiated,
    // not when Hand() returns. The fixture must therefore outlive every use of the template.
    Template Hand()
    {
        return {"Hand", [this](GameObject& root)
                {
                    root.AddComponent<RectTransform>();
                    GameObject& finger = root.GetScene().CreateObject("Finger", &root.GetTransform());
                    Image& fingerImage = finger.AddComponent<Image>();
                    GameObject& lifted = root.GetScene().CreateObject("Lifted", &root.GetTransform());
                    Image& liftedImage = lifted.AddComponent<Image>();
                    auto& hand = root.AddComponent<UITutorialHand>();
                    hand.SetHands(&fingerImage, &liftedImage);
                    hand.SetImagesToFade({&fingerImage, &liftedImage});
                    hand.SetPositions(kStart, kEnd);
                    hand.SetAnimDuration(Duration);
                    hand.SetCurves(Down, Top);
                }};
    }
    // The level number goes into the store before the scene is built, so it is there for the first
    // frame.
    void Load(int storedLevel)
    {
        Prefs->SetInt("LastLevelPlayed", storedLevel);
        LoadScene(
            [this](Scene& scene)
            {
                if (WithMap)
                    scene.CreateObject("Map").AddComponent<MapController>().AllLevels = Levels(4);
                GameObject& spot = scene.CreateObject("Spot");
                spot.AddComponent<RectTransform>();
                Spawner = &spot.AddComponent<TutorialSpawnerController>();
                Spawner->TutorialHandTemplate = Hand();
            });
    }
    // Gives null when no hand was made. HandPos, FingerDown and Alpha dereference the result
    // unchecked, so call them only once a hand exists.
    UITutorialHand* TheHand() const { return Spawner->Object().GetComponentInChildren<UITutorialHand>(true); }
    glm::vec3 HandPos() const { return TheHand()->GetTransform().LocalPosition(); }
    bool FingerDown() const
    {
        GameObject& root = TheHand()->Object();
        // Checks on every call that exactly one of the two images is active, so one bool is enough
        // to describe the pair.
        EXPECT_NE(root.FindChild("Finger")->ActiveSelf(), root.FindChild("Lifted")->ActiveSelf());
        return root.FindChild("Finger")->ActiveSelf();
    }
    float Alpha(const char* name) const
    {
        return TheHand()->Object().FindChild(name)->GetComponent<Image>()->Color.a;
    }
    // Game time since the hand's loop began: it was made in the first frame's update, its first tween
    // step ran at time 0 of that same frame.
    double SinceMade() { return Rt.GetTime().GameTime - UiTest::kFrame; }
};
} // namespace

TEST_F(TutorialTest, OnLevelIndexZeroTheHandIsMadeOnTheFirstFrameUnderTheSpawnerAtItsStart)
{
    Load(0);
    ASSERT_TRUE(Spawner->SpawnedTutorial());
    UITutorialHand* hand = TheHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GetTransform().Parent(), &Spawner->GetTransform());
    EXPECT_EQ(HandPos(), kStart);
    EXPECT_TRUE(FingerDown());
    EXPECT_FALSE(hand->IsHiding());
}

TEST_F(TutorialTest, OneHandPerSpawnerAndNoneOnLaterLevels)
{
    const struct
    {
        int Stored;
        bool WithMap;
        // In the last case no map controller exists, and the hand is made although the stored
        // level is 2.
        int Hands;
    } cases[] = {{0, true, 1}, {1, true, 0}, {3, true, 0}, {2, false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("stored " + std::to_string(c.Stored) + (c.WithMap ? "" : ", no map controller"));
        WithMap = c.WithMap;
        Load(c.Stored);
        // Half a second of frames gives a late or repeated spawn time to show up in the count.
        Step(30);
        EXPECT_EQ(Spawner->Object().GetComponentsInChildren<UITutorialHand>(true).size(),
                  static_cast<std::size_t>(c.Hands));
        EXPECT_EQ(Spawner->SpawnedTutorial(), c.Hands == 1);
    }
}

TEST_F(TutorialTest, TheFingerLiftsAtOneDurationAndTheNextRunStartsPressedAtTheStart)
{
    Load(0);
    // Kept so that the run which follows can be compared with this one after the hand has moved
    // on.
    const auto firstRun = TheHand()->SwipeSequence();
    StepSeconds(0.25);
    EXPECT_TRUE(FingerDown());
    // With a linear curve, 0.25 s of a 0.5 s swipe gives y = 20 + 300 * 0.5 = 170.
    EXPECT_NEAR(HandPos().y, kStart.y + (kEnd.y - kStart.y) * SinceMade() / Duration, 1e-3);
    // The small tolerance ends the loop on the frame that reaches the duration, even if the summed
    // frame times fall slightly short of it.
    while (SinceMade() < Duration - 1e-6)
        Step();
    EXPECT_FALSE(FingerDown()) << "at exactly the duration the lifted hand shows";
    EXPECT_NEAR(HandPos().y, kEnd.y, 1e-3);
    StepSeconds(0.25);
    EXPECT_FALSE(FingerDown());
    // The lifted half begins at the end position and moves back from it.
    EXPECT_LT(HandPos().y, kEnd.y);
    // One full run is a pressed half and a lifted half, here 2 * 0.5 = 1 second.
    while (SinceMade() < 2 * Duration - 1e-6)
        Step();
    EXPECT_TRUE(FingerDown());
    EXPECT_NEAR(HandPos().y, kStart.y, 1e-3);
    EXPECT_NE(TheHand()->SwipeSequence(), firstRun) << "a new run";
    EXPECT_TRUE(firstRun->IsComplete());
    StepSeconds(0.2);
    EXPECT_TRUE(FingerDown());
    EXPECT_GT(HandPos().y, kStart.y);
}

TEST_F(TutorialTest, ATouchStopsTheHandWhereItIsAndFadesEveryImage)
{
    Load(0);
    StepSeconds(0.2);
    Rt.Input().SetPointerButton(true);
    // The press is noticed in this frame, after about 0.2 s of a 0.5 s half, so the hand stops
    // between the two ends.
    Step();
    const glm::vec3 stoppedAt = HandPos();
    EXPECT_TRUE(TheHand()->IsHiding());
    EXPECT_TRUE(TheHand()->SwipeSequence()->IsKilled());
    EXPECT_GT(stoppedAt.y, kStart.y);
    EXPECT_LT(stoppedAt.y, kEnd.y);
    EXPECT_TRUE(FingerDown()) << "the finger image stays as it was";
    Rt.Input().SetPointerButton(false);
    StepSeconds(0.1);
    // Partly transparent after 0.1 s, so the image fades over several frames and does not vanish
    // at once.
    EXPECT_GT(Alpha("Finger"), 0.0f);
    EXPECT_LT(Alpha("Finger"), 1.0f);
    StepSeconds(0.1);
    EXPECT_EQ(Alpha("Finger"), 0.0f);
    EXPECT_EQ(Alpha("Lifted"), 0.0f);
    // Three durations long, so a swipe that was still looping would have moved the hand or
    // switched its image.
    StepSeconds(1.5);
    EXPECT_EQ(HandPos(), stoppedAt) << "no further run";
    EXPECT_TRUE(FingerDown());
}

TEST_F(TutorialTest, AKeyHidesTooAndASecondTouchChangesNothing)
{
    Load(0);
    // Between 0.5 and 1.0 s the lifted image shows. The two frames of the key press do not leave
    // that range.
    StepSeconds(0.7);
    PressKey(Key::Space);
    ASSERT_TRUE(TheHand()->IsHiding());
    const glm::vec3 stoppedAt = HandPos();
    const bool finger = FingerDown();
    EXPECT_FALSE(finger) << "stopped in the second half";
    StepSeconds(0.3);
    ASSERT_EQ(Alpha("Lifted"), 0.0f);
    // Comes after the fade has finished, so a restarted fade or swipe would show in the checks
    // below.
    Tap({100.0f, 100.0f});
    StepSeconds(1.0);
    EXPECT_EQ(HandPos(), stoppedAt);
    EXPECT_EQ(FingerDown(), finger);
    EXPECT_EQ(Alpha("Finger"), 0.0f);
    EXPECT_EQ(Alpha("Lifted"), 0.0f);
}

TEST_F(TutorialTest, CurveValuesOutsideZeroToOneDoNotMoveTheHandPastEitherEnd)
{
    // Each half starts below 0 and swings above 1 before it settles.
    const AnimationCurve swing(
        {{0.0f, -0.4f, 0.0f, 0.0f}, {0.5f, 1.4f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Proves that the curve really leaves the range from 0 to 1; without that the limits below
    // would hold trivially.
    ASSERT_LT(swing.Evaluate(0.1f), 0.0f);
    ASSERT_GT(swing.Evaluate(0.6f), 1.0f);
    Down = swing;
    Top = swing;
    Load(0);
    float lowest = HandPos().y, highest = HandPos().y;
    int heldAtStart[2] = {0, 0}, heldAtEnd[2] = {0, 0}; // frames, finger pressed / lifted
    // 120 frames are 2 seconds, or two full runs of 1 second, so both halves are sampled.
    for (int i = 0; i < 120; ++i)
    {
        Step();
        lowest = std::min(lowest, HandPos().y);
        highest = std::max(highest, HandPos().y);
        const int half = FingerDown() ? 0 : 1;
        // Exact comparison is meant: a held hand sits on the end position itself, not near it.
        heldAtStart[half] += HandPos().y == kStart.y;
        heldAtEnd[half] += HandPos().y == kEnd.y;
    }
    // Without limiting, a curve value of -0.4 in the pressed half would give y = 20 - 0.4 * 300 =
    // -100, and 1.4 would give 440.
    EXPECT_GE(lowest, kStart.y);
    EXPECT_LE(highest, kEnd.y);
    // Below 0 the hand waits where the half begins, above 1 it waits where the half ends.
    for (int half : {0, 1})
    {
        EXPECT_GT(heldAtStart[half], 1) << "half " << half;
        EXPECT_GT(heldAtEnd[half], 1) << "half " << half;
    }
}
