/*
 * Drives an animator through whole runtime steps and looks at what it does to a child object's
 * transform. Parameters set on the animator select transitions of a controller, the current
 * state's function turns its time into a pose, and that pose is laid over the target's rest
 * placement. Because transitions and poses are worked out during a step, most tests set a
 * parameter, step once and then read the state or the transform. Others check the recorded calls,
 * the trace output, blending, and an unknown state name or a destroyed target.
 */
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/tween/tweens.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{
using Kind = Animator::Call::Kind;

// The animator sits on the parent while the poses go to the child, so tests have to call SetTarget
// before they can expect movement. The raw pointers refer to objects created through the runtime;
// the fixture does not own them.
struct AnimatorTest : ::testing::Test
{
    Runtime Rt;
    GameObject* Ball = nullptr;
    GameObject* Visual = nullptr;
    Animator* Anim = nullptr;

    void SetUp() override
    {
        Ball = &Rt.CreateObject("Ball");
        Visual = &Rt.CreateObject("Visual", &Ball->GetTransform());
        // A rest height of 0.5 and a rest scale of 2 are deliberately not neutral: a pose that
        // replaced the placement instead of being combined with it would give different numbers.
        Visual->GetTransform().SetLocalPosition({0, 0.5f, 0});
        Visual->GetTransform().SetLocalScale({2, 2, 2});
        Anim = &Ball->AddComponent<Animator>();
    }

    // Idle (rest) -> Ready while "Ready" (a bob) -> back on false; "Hit" from anywhere plays a squash scaled
    // by "HitPower" for 0.2 s, then Idle; "Spin" turns about y over 1 s and loops.
    std::shared_ptr<AnimatorController> BallController(float blend = 0.0f)
    {
        auto c = std::make_shared<AnimatorController>();
        c->AddState({"Idle", 0.0f, false, nullptr, "", 0.0f});
        c->AddState({"Ready", 1.0f, true,
                     [](float t, const Animator&)
                     {
                         // A default pose is neutral, so a state fills in only the parts it moves.
                         AnimatorPose p;
                         p.Position.y = 0.1f * t;
                         return p;
                     },
                     "", 0.0f});
        c->AddState(
            {"Hit", 0.2f, false,
             [](float, const Animator& a)
             {
                 AnimatorPose p;
                 // Reads the parameter each time the pose is computed. With HitPower 0.5 the
                 // factors are 1.5 in x, 0.75 in y and 1 in z.
                 p.Scale = {1.0f + a.GetFloat("HitPower"), 1.0f - 0.5f * a.GetFloat("HitPower"), 1.0f};
                 return p;
             },
             "Idle", 0.0f});
        c->AddState({"Spin", 1.0f, true,
                     [](float t, const Animator&)
                     {
                         AnimatorPose p;
                         p.Euler.y = 90.0f * t;
                         return p;
                     },
                     "", 0.0f});
        // The arguments are the state to leave, the parameter, the value it must have, the state
        // to enter and the blend time in seconds.
        c->OnBool("Idle", "Ready", true, "Ready", blend);
        c->OnBool("Ready", "Ready", false, "Idle", blend);
        // An empty source name matches whatever state is current, Hit itself included, which is
        // what lets a second trigger restart it.
        c->OnTrigger("", "Hit", "Hit", blend);
        c->OnTrigger("Idle", "Spin", "Spin", blend);
        return c;
    }
    void Frame(double dt = 0.1) { Rt.Step(dt); }
    glm::vec3 VisualPosition() const { return Visual->GetTransform().LocalPosition(); }
    glm::vec3 VisualScale() const { return Visual->GetTransform().LocalScale(); }
};
} // namespace

TEST_F(AnimatorTest, ParametersAreKeptAndEveryCallIsRecorded)
{
    Anim->SetTrigger("Move");
    Anim->SetBool("Ready", true);
    Anim->SetFloat("HitPower", 0.52f);
    EXPECT_TRUE(Anim->IsTriggerSet("Move"));
    EXPECT_TRUE(Anim->GetBool("Ready"));
    EXPECT_FLOAT_EQ(Anim->GetFloat("HitPower"), 0.52f);
    EXPECT_FALSE(Anim->GetBool("Unknown"));
    EXPECT_EQ(Anim->GetFloat("Unknown"), 0.0f);
    Anim->ResetTrigger("Move");
    EXPECT_FALSE(Anim->IsTriggerSet("Move"));
    Frame();
    // Calls that change something are recorded in order, while the reads above leave no entry. A
    // bool is stored as 1 for true, and triggers and resets carry 0.
    EXPECT_EQ(Anim->Calls(), (std::vector<Animator::Call>{{Kind::Trigger, "Move", 0.0f},
                                                          {Kind::Bool, "Ready", 1.0f},
                                                          {Kind::Float, "HitPower", 0.52f},
                                                          {Kind::Reset, "Move", 0.0f}}));
    Frame();
    EXPECT_EQ(Anim->Calls().size(), 4u) << "no controller: nothing is set by itself";
}

TEST_F(AnimatorTest, TraceRecordsCarryTheTagTheObjectAndTheValue)
{
    std::vector<std::string> lines;
    // Collects records only while this object is in scope, so other tests are not affected.
    Trace::ScopedSink sink([&](const Json& r) { lines.push_back(r.dump()); });
    // The tag's fields are merged into each record right after the event name, ahead of the object
    // name.
    Anim->TraceTag = {{"ball", 2}};
    Anim->SetTrigger("Hit");
    Anim->SetFloat("HitPower", 0.52f);
    Anim->SetBool("Ready", false);
    Anim->ResetTrigger("Move");
    Anim->TraceObjectName = false;
    Anim->SetTrigger("HitBy");
    // The strings are compared whole, so field order and number format count too: 0.52 has to
    // appear as written, not as the longer decimal a float widens to.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"ev":"anim","ball":2,"object":"Ball","trigger":"Hit"})",
                         R"({"ev":"anim","ball":2,"object":"Ball","float":"HitPower","value":0.52})",
                         R"({"ev":"anim","ball":2,"object":"Ball","bool":"Ready","value":false})",
                         R"({"ev":"anim","ball":2,"object":"Ball","reset":"Move"})",
                         R"({"ev":"anim","ball":2,"trigger":"HitBy"})",
                     }));
}

TEST_F(AnimatorTest, StatesMoveTheTargetRelativeToItsRestPlacement)
{
    Anim->SetController(BallController());
    Anim->SetTarget(Visual);
    Frame();
    EXPECT_EQ(Anim->CurrentState(), "Idle");
    EXPECT_EQ(VisualPosition(), glm::vec3(0, 0.5f, 0));

    Anim->SetBool("Ready", true);
    Frame(); // enters Ready at its time 0
    EXPECT_EQ(Anim->CurrentState(), "Ready");
    Frame(0.5);
    // Half a second into Ready the bob is 0.1 * 0.5 = 0.05. It is added to the rest height as it
    // is, not multiplied by the rest scale of 2.
    EXPECT_NEAR(VisualPosition().y, 0.5f + 0.05f, 1e-5f);
    Frame(0.75); // loops over its 1 s length: 1.25 -> 0.25
    EXPECT_NEAR(VisualPosition().y, 0.5f + 0.025f, 1e-5f);

    Anim->SetBool("Ready", false);
    Frame();
    EXPECT_EQ(Anim->CurrentState(), "Idle");
    // Exact equality is intended: the neutral pose has to bring back the rest placement itself,
    // with no drift left over from the bob.
    EXPECT_EQ(VisualPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(VisualScale(), glm::vec3(2, 2, 2));
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionAndOneShotsGoOnToTheirNextState)
{
    Anim->SetController(BallController());
    Anim->SetTarget(Visual);
    Frame();
    Anim->SetFloat("HitPower", 0.5f);
    Anim->SetTrigger("Hit");
    Frame();
    EXPECT_EQ(Anim->CurrentState(), "Hit");
    // Taking the transition consumes the trigger; left set, it would fire again on the next step.
    EXPECT_FALSE(Anim->IsTriggerSet("Hit"));
    EXPECT_NEAR(VisualScale().x, 2.0f * 1.5f, 1e-5f) << "scaled by HitPower on top of the rest scale";
    EXPECT_NEAR(VisualScale().y, 2.0f * 0.75f, 1e-5f);
    Anim->SetTrigger("Hit"); // from any state, restarting itself
    Frame(0.15);
    EXPECT_EQ(Anim->CurrentState(), "Hit");
    // The restart puts the state time back to 0 instead of letting it run on to 0.15.
    EXPECT_NEAR(Anim->StateTime(), 0.0f, 1e-6f);
    Frame(0.15);
    // After the restart the times add up to 0.15 and then 0.25, which is past the 0.2 s length, so
    // the state moves on by itself.
    Frame(0.1);
    EXPECT_EQ(Anim->CurrentState(), "Idle") << "after its 0.2 s";
    EXPECT_EQ(VisualScale(), glm::vec3(2, 2, 2));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSetAndOneTransitionIsTakenPerUpdate)
{
    Anim->SetController(BallController());
    Anim->SetTarget(Visual);
    Anim->SetBool("Ready", true);
    Frame();
    ASSERT_EQ(Anim->CurrentState(), "Ready");
    Anim->SetTrigger("Spin"); // only leads from Idle
    Frame();
    // No transition out of Ready listens to Spin, so the trigger is kept until a state that does
    // is reached.
    EXPECT_TRUE(Anim->IsTriggerSet("Spin"));
    Anim->SetBool("Ready", false);
    // Spin would be allowed as soon as Idle is entered, but this step has already used its one
    // transition, so it fires on the next.
    Frame();
    EXPECT_EQ(Anim->CurrentState(), "Idle") << "Ready -> Idle this update; Spin waits";
    Frame();
    EXPECT_EQ(Anim->CurrentState(), "Spin");
    EXPECT_FALSE(Anim->IsTriggerSet("Spin"));
    // Spin was entered at time 0 in the step before, so this gives 90 * 0.5 = 45 degrees.
    Frame(0.5);
    const glm::vec3 euler = Visual->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, BlendsFadeTheOldPoseIntoTheNewState)
{
    Anim->SetController(BallController(0.2f));
    Anim->SetTarget(Visual);
    Frame();
    Anim->SetFloat("HitPower", 1.0f);
    Anim->SetTrigger("Hit");
    Frame(); // enters Hit; the blend starts from the rest pose
    // The blend weight is still 0 on the step that enters the state, so the scale is the rest
    // scale although Hit already asks for twice that.
    EXPECT_NEAR(VisualScale().x, 2.0f, 1e-5f);
    Frame(0.1);
    EXPECT_NEAR(VisualScale().x, 2.0f * 1.5f, 1e-5f) << "halfway between scale 1 and 2";
    Frame(0.05);
    // 0.15 s of a 0.2 s blend is a weight of 0.75, so the factor is 1 + 0.75 * (2 - 1) = 1.75. The
    // total also stays below Hit's own length of 0.2 s, which would otherwise end the state.
    EXPECT_NEAR(VisualScale().x, 2.0f * 1.75f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerSetByASequenceCallbackChangesThePoseInTheSameFrame)
{
    Anim->SetController(BallController());
    Anim->SetTarget(Visual);
    Frame();
    Anim->SetFloat("HitPower", 1.0f);
    auto seq = Tweens::NewSequence();
    // Due at 0.05 s, inside the next step of 0.1 s. The result depends on sequences being advanced
    // before the animator picks its transition within a step; the other way round the squash would
    // show one frame late.
    seq->InsertCallback(0.05f, [this] { Anim->SetTrigger("Hit"); });
    Frame(0.1);
    EXPECT_EQ(Anim->CurrentState(), "Hit");
    EXPECT_NEAR(VisualScale().x, 4.0f, 1e-5f);
}

TEST_F(AnimatorTest, PlayJumpsAndADestroyedTargetIsLeftAlone)
{
    Anim->SetController(BallController());
    Anim->SetTarget(Visual);
    Anim->Play("Spin");
    // Play takes effect at once, without a step and without a matching transition.
    EXPECT_EQ(Anim->CurrentState(), "Spin");
    Anim->Play("NoSuchState");
    EXPECT_EQ(Anim->CurrentState(), "Spin");
    Rt.Destroy(*Visual);
    Frame();
    Frame();
    // The target is asked for through the animator because the test's own Visual pointer must not
    // be used after the object is destroyed.
    EXPECT_EQ(Anim->Target(), nullptr);
    EXPECT_EQ(Anim->CurrentState(), "Spin");
}
