// The frame order and object lifecycle of the runtime, recorded hook by hook.
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace
{
// The log that Recorder and LifeCases::Hooked write to. Scene builders make the components deep
// inside the runtime, so they reach the fixture's log through this pointer. While it is null,
// recording does nothing.
std::vector<std::string>* g_Log = nullptr;

// Writes one line, "Name.hook", for each hook it gets. It overrides all the frame and life hooks
// plus Start, so a hook absent from the log was not delivered. Several recorders share one log, so
// the order of lines across components can be compared too.
class Recorder : public Castable<Recorder, Component>
{
public:
    explicit Recorder(std::string name) : Name(std::move(name)) {}
    std::string Name;
    // Runs after the "Update" line is written, so whatever it causes shows up behind that line.
    // The tests' callbacks capture locals by reference and may only run while the test body is
    // alive.
    std::function<void(Recorder&)> OnUpdate;
    std::function<void(Recorder&)> OnStart;

    // Also called from a test's own callback, to put a marker between the hook lines at the exact
    // moment something is checked.
    void Record(const std::string& hook)
    {
        if (g_Log)
            g_Log->push_back(Name + "." + hook);
    }
    void Awake() override
    {
        Record("Awake");
        // Awake sees the whole hierarchy the builder made.
        if (Object().FindChild("child"))
            Record("Awake(sees child)");
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override
    {
        Record("Start");
        if (OnStart)
            OnStart(*this);
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override
    {
        Record("Update");
        if (OnUpdate)
            OnUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// Each test gets a fresh runtime and an empty log. The usual pattern is to build a scene, load it,
// call Take() to drop the lines of no interest, step one frame and compare what that frame
// recorded.
struct LifecycleTest : ::testing::Test
{
    // Declared before Rt, so it is destroyed after it and outlives the components that write to
    // it.
    std::vector<std::string> Log;
    Runtime Rt;
    LifecycleTest()
    {
        g_Log = &Log;
        Rt.GetTime().FixedDeltaTime = 1.0f; // one fixed step per 1 s frame
    }
    // The destructor body runs before the members are destroyed, so hooks called while Rt is torn
    // down find a null pointer and record nothing.
    ~LifecycleTest() override { g_Log = nullptr; }
    // Hands over the lines and leaves the log empty, so each expectation covers only what happened
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
    // The lines of the hooks whose name ends the line, as ".Start".
    std::vector<std::string> Take(const std::string& hook)
    {
        std::vector<std::string> out;
        // Take() empties the whole log here, so the lines of other hooks are lost, not kept for a
        // later call. For ".Start", the line "a.Start" matches because its last six characters are
        // equal and a name stands before them.
        for (const std::string& line : Take())
            if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0)
                out.push_back(line);
        return out;
    }
};
} // namespace

// Runs three frames: the first creates an object from inside Update, the second destroys it from
// inside Update, and the third shows that nothing of it is left in the loops.
TEST_F(LifecycleTest, FramesRunHooksInOrderWithCreationAndDestroyInsideUpdate)
{
    // Both live in the test body because the Update callback keeps references to them across
    // frames.
    Handle<Recorder> spawned;
    bool made = false;
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& root = s.CreateObject("root");
                                   auto& a = root.AddComponent<Recorder>("a");
                                   // The child is made after the recorder was added. The "sees
                                   // child" line can therefore only appear if Awake is held back
                                   // until the builder has gone on past AddComponent.
                                   s.CreateObject("child", &root.GetTransform());
                                   a.OnUpdate = [&](Recorder& self)
                                   {
                                       // Creates in the first frame only. In the second frame the
                                       // handle is alive and the object is destroyed; in the third
                                       // the handle is dead, so neither branch runs.
                                       if (!made)
                                       {
                                           made = true;
                                           auto& o = Rt.CreateObject("spawned");
                                           spawned = &o.AddComponent<Recorder>("s");
                                       }
                                       else if (spawned.IsAlive())
                                       {
                                           // The marker after this call reads the handle in the
                                           // same Update, which separates the handle dying at once
                                           // from OnDisable and OnDestroy coming later.
                                           Rt.Destroy(spawned->Object());
                                           self.Record(std::string("spawned alive=") +
                                                       (spawned.IsAlive() ? "1" : "0"));
                                       }
                                   };
                               }}});
    // Builds and wakes the scene within the call, without a frame. Start is missing from the
    // expected lines because it belongs to the first Step.
    Rt.Scenes().LoadSceneNow(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.Awake(sees child)", "a.OnEnable"}));

    // A 1 s frame with a 1 s fixed step gives exactly one FixedUpdate. The new component gets no
    // LateUpdate in the frame that made it, since it has not started yet.
    Rt.Step(1.0);
    // Created inside Update: Awake and OnEnable at once, Start only on the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "s.Awake",
                                                "s.OnEnable", "a.LateUpdate"}));
    // "s" starts and takes its FixedUpdate, but "a" comes first in Update and destroys it, so
    // there is no s.Update or s.LateUpdate.
    Rt.Step(1.0);
    // Destroyed inside Update: dead at once, hooks at the end of the frame.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"s.Start", "a.FixedUpdate", "s.FixedUpdate", "a.Update",
                                        "a.spawned alive=0", "a.LateUpdate", "s.OnDisable", "s.OnDestroy"}));
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// The orders are 10, default, -5, default. The two defaults land between -5 and 10 and keep the
// order they were added in, giving early, first, second, late in every loop.
TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateOrderTiesKeepCreationOrder)
{
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& o = s.CreateObject("o");
                                   o.AddComponent<Recorder>("late").SetExecutionOrder(10);
                                   o.AddComponent<Recorder>("first");
                                   o.AddComponent<Recorder>("early").SetExecutionOrder(-5);
                                   o.AddComponent<Recorder>("second");
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    Take();
    Rt.GetTime().FixedDeltaTime = 10.0f; // no fixed step in a 1 s frame
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Start", "first.Start", "second.Start", "late.Start",
                                                "early.Update", "first.Update", "second.Update",
                                                "late.Update", "early.LateUpdate", "first.LateUpdate",
                                                "second.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneButKeepsSurvivors)
{
    Handle<Recorder> survivor, local;
    Rt.Scenes().SetBuildList(
        {{"A",
          [&](Scene& s)
          {
              auto& keep = s.CreateObject("keep");
              survivor = &keep.AddComponent<Recorder>("keep");
              s.CreateObject("keepChild", &keep.GetTransform()).AddComponent<Recorder>("kc");
              local = &s.CreateObject("local").AddComponent<Recorder>("local");
          }},
         {"B", [&](Scene& s) { s.CreateObject("b").AddComponent<Recorder>("b"); }}});
    Rt.Scenes().LoadSceneNow(0);
    // Only the parent is marked, yet "kc" on its child is expected to survive as well: the
    // hierarchy below a kept object goes with it.
    Rt.DontDestroyOnLoad(survivor->Object());
    Rt.GetTime().FixedDeltaTime = 10.0f;
    // Gets the Starts out of the way, so the frame that performs the load shows only updates and
    // the change of scene.
    Rt.Step(1.0);
    Take();

    Rt.Scenes().LoadScene("B");
    EXPECT_EQ(Rt.Scenes().ActiveScene()->Name(), "A") << "the load waits for the end of the frame";
    Rt.Step(1.0);
    // The old scene still gets its full frame. After the last LateUpdate its objects are disabled
    // and destroyed, and only then does the new scene wake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"keep.Update", "kc.Update", "local.Update", "keep.LateUpdate",
                                                "kc.LateUpdate", "local.LateUpdate", "local.OnDisable",
                                                "local.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(Rt.Scenes().ActiveScene()->Name(), "B");
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_FALSE(local.IsAlive());
    EXPECT_NE(survivor->Object().FindChild("keepChild"), nullptr);
    // Only "b" starts; the survivors are not started again by the change of scene. They also stay
    // ahead of "b" in the loops, being older at equal execution order.
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "keep.Update", "kc.Update", "b.Update",
                                                "keep.LateUpdate", "kc.LateUpdate", "b.LateUpdate"}));
}

// The counterpart to the surviving child above: here the child is attached after its parent was
// marked as kept, so it still belongs to scene A.
TEST_F(LifecycleTest, AnObjectUnderAParentOfAnotherSceneDiesWithItsOwnScene)
{
    Handle<Recorder> survivor, guest;
    Rt.Scenes().SetBuildList({{"A",
                               [&](Scene& s)
                               {
                                   survivor = &s.CreateObject("keep").AddComponent<Recorder>("keep");
                                   guest = &s.CreateObject("guest").AddComponent<Recorder>("guest");
                               }},
                              {"B", [](Scene&) {}}});
    Rt.Scenes().LoadSceneNow(0);
    // Must come before the re-parenting. A child already below the object when it is marked is
    // kept along with it, as "keepChild" shows in the test above.
    Rt.DontDestroyOnLoad(survivor->Object());
    // Re-parenting does not move the guest out of scene A.
    guest->GetTransform().SetParent(&survivor->GetTransform());
    Take();

    Rt.Scenes().LoadSceneNow(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"guest.OnDisable", "guest.OnDestroy"}));
    EXPECT_FALSE(guest.IsAlive());
    ASSERT_TRUE(survivor.IsAlive());
    // The destroyed guest has to be taken off the surviving parent's child list, or that list
    // would go on naming an object that is gone.
    EXPECT_TRUE(survivor->GetTransform().Children().empty());
}

TEST_F(LifecycleTest, TemplateAwakesAfterWholeHierarchyAndInactiveObjectsWaitForActivation)
{
    Rt.Scenes().SetBuildList({{"Main", [](Scene& s) { s.CreateObject("root"); }}});
    Rt.Scenes().LoadSceneNow(0);
    Template ball{"ball", [](GameObject& root)
                  {
                      root.AddComponent<Recorder>("ball");
                      auto& hidden =
                          root.GetTransform().Object().GetScene().CreateObject("child", &root.GetTransform());
                      hidden.AddComponent<Recorder>("hidden");
                      // Switched off while the template is still being built, so Instantiate wakes
                      // only "ball". Even Awake waits for the first activation, not just OnEnable.
                      hidden.SetActive(false);
                  }};
    GameObject& made = Rt.Instantiate(ball);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ball.Awake", "ball.Awake(sees child)", "ball.OnEnable"}));
    made.FindChild("child")->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    // Switching off the parent disables the child's component too, although the child's own active
    // flag was not touched. The parent's hook comes first.
    made.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ball.OnDisable", "hidden.OnDisable"}));
    Rt.Step(1.0);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "inactive objects neither start nor update";
    // OnDestroy runs child first, the reverse of the OnDisable order above. It needs the Step,
    // because destroy hooks run at the end of a frame.
    Rt.Destroy(made);
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.OnDestroy", "ball.OnDestroy"}))
        << "disabled components get no second OnDisable";
}

TEST_F(LifecycleTest, DestroyedComponentHandlesDieAtOnceAndNothingDangles)
{
    Rt.Scenes().SetBuildList({{"Main", [](Scene& s) { s.CreateObject("root"); }}});
    Rt.Scenes().LoadSceneNow(0);
    GameObject& parent = Rt.CreateObject("parent");
    GameObject& child = Rt.CreateObject("child", &parent.GetTransform());
    Handle<Recorder> a = &parent.AddComponent<Recorder>("a");
    Handle<Recorder> b = &child.AddComponent<Recorder>("b");
    Handle<GameObject> childHandle = &child;
    // Destroying the parent kills the handles to its components, its child and the child's
    // components at once, before any hook runs or memory is freed.
    Rt.Destroy(parent);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(b.Get(), nullptr);
    // The reference can still be used here because the object is not freed before the end of a
    // frame.
    Rt.Destroy(parent); // twice is harmless
    Rt.Step(1.0);
    EXPECT_FALSE(a.IsAlive());
    // The one root left is "root" from the builder; "parent" has left the list along with its
    // child.
    EXPECT_EQ(Rt.Scenes().ActiveScene()->RootObjects().size(), 1u);
}

TEST_F(LifecycleTest, ComponentsThatTakeNoFrameHooksStillStartButAreNotUpdated)
{
    struct Quiet : Recorder
    {
        // Recorder overrides all three frame hooks, so this call narrows what the class would
        // otherwise take. Start is not one of the frame hooks and is unaffected.
        Quiet() : Recorder("quiet") { UseFrameHooks(UpdateHook); }
    };
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& o = s.CreateObject("o");
                                   o.AddComponent<Recorder>("a");
                                   o.AddComponent<Quiet>();
                                   o.AddComponent<Recorder>("b");
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    Take();
    Rt.Step(1.0);
    // "quiet" appears only among the Starts and Updates, and there it keeps its place between "a"
    // and "b".
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "quiet.Start", "b.Start", "a.FixedUpdate",
                                                "b.FixedUpdate", "a.Update", "quiet.Update", "b.Update",
                                                "a.LateUpdate", "b.LateUpdate"}));
}

// A component is in the frame loops of the hooks its class, or a class between it and Component,
// overrides; where that cannot be told from outside (a private override) it keeps the hook.
namespace HookCases
{
struct Plain : Component
{
};
struct Late : Component
{
    void LateUpdate() override {}
};
// Overrides Update itself and inherits LateUpdate from Late, so both hooks must be found.
struct BelowLate : Late
{
    void Update() override {}
};
// The private override cannot be named from outside the class. It must count as overridden, or the
// component would silently miss its FixedUpdate.
struct Hidden : Component
{
private:
    void FixedUpdate() override {}
};
// Inherits an override of LateUpdate but opts out in its constructor; the explicit choice must win
// over what the class overrides.
struct Quiet : Late
{
    Quiet() { UseFrameHooks(NoFrameHooks); }
};
} // namespace HookCases

TEST(FrameHooksTest, AComponentTakesTheHooksItsClassOverrides)
{
    using C = Component;
    // These checks fail at compile time. The expectations further down check that components
    // actually made by AddComponent carry the same masks.
    static_assert(C::HooksOverriddenBy<HookCases::Plain>() == C::NoFrameHooks);
    static_assert(C::HooksOverriddenBy<HookCases::Late>() == C::LateUpdateHook);
    static_assert(C::HooksOverriddenBy<HookCases::BelowLate>() == (C::UpdateHook | C::LateUpdateHook));
    static_assert(C::HooksOverriddenBy<HookCases::Hidden>() == C::FixedUpdateHook);
    static_assert(C::HooksOverriddenBy<Recorder>() == C::AllFrameHooks);

    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", [](Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
    EXPECT_EQ(o.AddComponent<HookCases::Plain>().FrameHooks(), C::NoFrameHooks);
    EXPECT_EQ(o.AddComponent<HookCases::BelowLate>().FrameHooks(), C::UpdateHook | C::LateUpdateHook);
    // The mask set in the constructor must still be there after AddComponent, which may not
    // replace it with the one worked out from the class.
    EXPECT_EQ(o.AddComponent<HookCases::Quiet>().FrameHooks(), C::NoFrameHooks);
}

// The runtime calls only the life hooks a class overrides, so each hook must reach a class that overrides
// it alone, or below a class that does; a class with none (and no Start) is never woken, and takes no
// part in the hooks of its siblings.
namespace LifeCases
{
// Labels lines with the object's name, since these components have none of their own. Each class
// below adds a single hook, so a line can only come from that hook.
struct Hooked : Component
{
    void Note(const char* hook) const
    {
        if (g_Log)
            g_Log->push_back(Object().Name() + "." + hook);
    }
};
struct OnlyAwake : Hooked
{
    void Awake() override { Note("Awake"); }
};
struct OnlyEnable : Hooked
{
    void OnEnable() override { Note("OnEnable"); }
};
struct OnlyDisable : Hooked
{
    void OnDisable() override { Note("OnDisable"); }
};
struct OnlyDestroy : Hooked
{
    void OnDestroy() override { Note("OnDestroy"); }
};
// Overrides nothing itself, so OnDestroy reaches it only if overrides in classes between it and
// Component are counted.
struct BelowDestroy : OnlyDestroy
{
};
struct PrivateEnable : Hooked
{
private:
    void OnEnable() override { Note("OnEnable"); }
};
} // namespace LifeCases

TEST_F(LifecycleTest, EachLifeHookReachesTheClassesThatOverrideIt)
{
    using C = Component;
    static_assert(C::LifeHooksOverriddenBy<HookCases::Plain>() == C::NoLifeHooks);
    static_assert(C::LifeHooksOverriddenBy<LifeCases::BelowDestroy>() == C::DestroyHook);
    static_assert(C::LifeHooksOverriddenBy<LifeCases::PrivateEnable>() == C::EnableHook);
    static_assert(C::LifeHooksOverriddenBy<Recorder>() ==
                  (C::AwakeHook | C::EnableHook | C::DisableHook | C::DestroyHook));

    // Raw pointers are enough because the objects stay allocated until the final Step, and the
    // list is not read after it.
    std::vector<GameObject*> objects;
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   // emplace_back returns a reference to the pointer just stored,
                                   // so this registers the object and hands it back in one
                                   // expression.
                                   auto make = [&](const char* name) -> GameObject&
                                   { return *objects.emplace_back(&s.CreateObject(name)); };
                                   make("awake").AddComponent<LifeCases::OnlyAwake>();
                                   make("enable").AddComponent<LifeCases::OnlyEnable>();
                                   make("disable").AddComponent<LifeCases::OnlyDisable>();
                                   make("destroy").AddComponent<LifeCases::BelowDestroy>();
                                   make("private").AddComponent<LifeCases::PrivateEnable>();
                                   // The recorder sits between two components without hooks, to
                                   // show that skipping them does not disturb it.
                                   GameObject& mixed = make("mixed");
                                   mixed.AddComponent<HookCases::Plain>();
                                   mixed.AddComponent<Recorder>("mixed");
                                   mixed.AddComponent<HookCases::Plain>();
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    // All the Awakes of the scene come before the first OnEnable, so "mixed" wakes before "enable"
    // is enabled although its object was made later.
    EXPECT_EQ(Take(), (std::vector<std::string>{"awake.Awake", "mixed.Awake", "enable.OnEnable",
                                                "private.OnEnable", "mixed.OnEnable"}));
    for (GameObject* o : objects)
        o->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"disable.OnDisable", "mixed.OnDisable"}));
    // Activating again repeats OnEnable but not Awake, which is why "awake" adds no line.
    for (GameObject* o : objects)
        o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enable.OnEnable", "private.OnEnable", "mixed.OnEnable"}));
    for (GameObject* o : objects)
        Rt.Destroy(*o);
    Rt.Step(1.0);
    // The hooks go object by object: "mixed" gets its OnDisable and OnDestroy together, after
    // "destroy" is finished.
    EXPECT_EQ(Take(), (std::vector<std::string>{"disable.OnDisable", "destroy.OnDestroy", "mixed.OnDisable",
                                                "mixed.OnDestroy"}));
}

// Start waits for a component to be enabled on an active object, runs once, before the component's first
// FixedUpdate and Update, and in execution order among the components that start in the same frame.
TEST_F(LifecycleTest, StartWaitsForEnableAndActivationAndRunsOnceInOrder)
{
    Handle<Recorder> disabled, hidden, flicker;
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& o = s.CreateObject("o");
                                   o.AddComponent<Recorder>("plain");
                                   disabled = &o.AddComponent<Recorder>("disabled");
                                   disabled->SetEnabled(false);
                                   disabled->SetExecutionOrder(3);
                                   auto& off = s.CreateObject("off");
                                   hidden = &off.AddComponent<Recorder>("hidden");
                                   hidden->SetExecutionOrder(-3);
                                   off.SetActive(false);
                                   flicker = &o.AddComponent<Recorder>("flicker");
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    // Switched off and on between the load and the first frame. It must neither lose its Start nor
    // be queued for two.
    flicker->SetEnabled(false);
    flicker->SetEnabled(true);
    Take();
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"plain.Start", "flicker.Start", "plain.FixedUpdate",
                                                "flicker.FixedUpdate", "plain.Update", "flicker.Update",
                                                "plain.LateUpdate", "flicker.LateUpdate"}))
        << "a component disabled and enabled again before its first frame starts once";

    disabled->SetEnabled(true);
    hidden->Object().SetActive(true);
    Take();
    Rt.Step(1.0);
    // Both late starters go by execution order, -3 before 3. In the loops they take their places
    // around the two components of default order, although those have been running since the last
    // frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "hidden.Start", "disabled.Start", "hidden.FixedUpdate", "plain.FixedUpdate",
                          "flicker.FixedUpdate", "disabled.FixedUpdate", "hidden.Update", "plain.Update",
                          "flicker.Update", "disabled.Update", "hidden.LateUpdate", "plain.LateUpdate",
                          "flicker.LateUpdate", "disabled.LateUpdate"}));

    // Disabled and enabled again after starting: no second Start.
    disabled->SetEnabled(false);
    disabled->SetEnabled(true);
    // Covers the other way of being disabled: through the object's active flag instead of the
    // component's own.
    hidden->Object().SetActive(false);
    hidden->Object().SetActive(true);
    Take();
    Rt.Step(1.0);
    EXPECT_EQ(Take(".Start"), std::vector<std::string>{});
}

// The Starts of one frame go down the order in rounds. A Start that enables components further down the
// order gets them started in the same round; components it enables further up, and components it creates,
// start in the next round of the same frame, in order, still before any FixedUpdate.
TEST_F(LifecycleTest, StartsEnabledOrCreatedByAStartRunInTheSameFrame)
{
    // Execution orders are up -5, a 0, mid 1, stopped 2 and down 5, with "up" and "down" disabled
    // at first. Everything is then triggered from the Start of "a".
    Handle<Recorder> up, down, stopped;
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& o = s.CreateObject("o");
                                   up = &o.AddComponent<Recorder>("up");
                                   up->SetExecutionOrder(-5);
                                   up->SetEnabled(false);
                                   auto& a = o.AddComponent<Recorder>("a");
                                   o.AddComponent<Recorder>("mid").SetExecutionOrder(1);
                                   stopped = &o.AddComponent<Recorder>("stopped");
                                   stopped->SetExecutionOrder(2);
                                   down = &o.AddComponent<Recorder>("down");
                                   down->SetExecutionOrder(5);
                                   down->SetEnabled(false);
                                   a.OnStart = [&](Recorder&)
                                   {
                                       up->SetEnabled(true);
                                       down->SetEnabled(true);
                                       stopped->SetEnabled(false);
                                       auto& made = Rt.CreateObject("made");
                                       made.AddComponent<Recorder>("made").SetExecutionOrder(-10);
                                       made.AddComponent<Recorder>("made2").SetExecutionOrder(3);
                                   };
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    Take();
    Rt.GetTime().FixedDeltaTime = 10.0f; // no fixed step in a 1 s frame
    Rt.Step(1.0);
    // In the first round "a" runs, then mid (1) and the newly enabled down (5), while "stopped" is
    // skipped. The second round takes what is left in order: made (-10), up (-5), made2 (3).
    EXPECT_EQ(Take(".Start"), (std::vector<std::string>{"a.Start", "mid.Start", "down.Start", "made.Start",
                                                        "up.Start", "made2.Start"}))
        << "the component a Start disabled does not start";

    // Being disabled before its turn did not use up its Start; it comes in the first frame after
    // it is enabled.
    stopped->SetEnabled(true);
    Take();
    Rt.Step(1.0);
    EXPECT_EQ(Take(".Start"), std::vector<std::string>{"stopped.Start"});
}

// A Start that loads a scene at once destroys components that were waiting to start in the same round:
// they never start, and the round goes on with the survivors.
TEST_F(LifecycleTest, AStartThatLoadsASceneAtOnceEndsTheWaitOfWhatItDestroys)
{
    Handle<Recorder> survivor;
    Rt.Scenes().SetBuildList({{"A",
                               [&](Scene& s)
                               {
                                   auto& o = s.CreateObject("o");
                                   auto& a = o.AddComponent<Recorder>("a");
                                   o.AddComponent<Recorder>("b").SetExecutionOrder(1);
                                   survivor = &s.CreateObject("keep").AddComponent<Recorder>("keep");
                                   survivor->SetExecutionOrder(2);
                                   o.AddComponent<Recorder>("c").SetExecutionOrder(3);
                                   // Destroys scene A and builds scene B while the round of Starts
                                   // is still going on, with b, keep and c waiting at orders 1, 2
                                   // and 3.
                                   a.OnStart = [&](Recorder&) { Rt.Scenes().LoadSceneNow(1); };
                               }},
                              {"B", [&](Scene& s) { s.CreateObject("n").AddComponent<Recorder>("new"); }}});
    Rt.Scenes().LoadSceneNow(0);
    Rt.DontDestroyOnLoad(survivor->Object());
    Take();
    Rt.GetTime().FixedDeltaTime = 10.0f;
    Rt.Step(1.0);
    const std::vector<std::string> log = Take();
    // Gives the index of the first such line, or the size of the log if there is none. Equality
    // with the size therefore means the line was not recorded.
    const auto at = [&](const char* line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("c.OnDestroy"), at("keep.Start"));
    EXPECT_EQ(at("b.Start"), std::ssize(log)) << "destroyed before its turn";
    EXPECT_EQ(at("c.Start"), std::ssize(log));
    EXPECT_LT(at("keep.Start"), at("new.Start")) << "the new scene's components start in the next round";
    EXPECT_LT(at("new.Start"), at("keep.Update"));
    // A missing line would also satisfy the comparison with keep.Start, so this makes sure that
    // "new" really started.
    EXPECT_LT(at("new.Start"), std::ssize(log));
}

TEST(FixedStepTest, NoFrameLengthOrFixedStepKeepsAFrameBusyForEver)
{
    struct Counter : Component
    {
        int Steps = 0;
        void FixedUpdate() override { ++Steps; }
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 0.1 s holds five steps of 0.02 s and 1 s holds fifty. Finite lengths that would need far
    // more steps stop at the limit, while infinite, NaN and negative lengths run none.
    const struct
    {
        const char* What;
        float FixedStep;
        double Frame;
        int Expected;
    } cases[] = {
        {"an ordinary frame", 0.02f, 0.1, 5},
        {"a frame of a second", 0.02f, 1.0, 50},
        {"a frame of 1e17 s", 0.02f, 1e17, Time::MaxFixedStepsPerFrame},
        {"an infinite frame", 0.02f, inf, 0},
        {"a frame that is not a number", 0.02f, std::nan(""), 0},
        {"a negative frame", 0.02f, -5.0, 0},
        {"a fixed step of 1e-30 s", 1e-30f, 1.0, Time::MaxFixedStepsPerFrame},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // A new runtime for each case, so no time left over from one row reaches the next.
        Runtime rt;
        rt.Scenes().SetBuildList({{"Main", [](Scene&) {}}});
        rt.Scenes().LoadSceneNow(0);
        rt.GetTime().FixedDeltaTime = c.FixedStep;
        Counter& counter = rt.CreateObject("counter").AddComponent<Counter>();
        // The count is not reset before the measured frame, so this frame of zero length must
        // start the component without running a fixed step.
        rt.Step(0.0); // starts it
        rt.Step(c.Frame);
        EXPECT_EQ(counter.Steps, c.Expected);
        // Once infinity or NaN is added to a running time it stays there, so a bad frame length
        // has to be stopped before the sum.
        EXPECT_TRUE(std::isfinite(rt.GetTime().GameTime));
        // What a long frame left over is dropped, not carried into the next frames.
        counter.Steps = 0;
        // If the rest of the 1e17 s frame were carried over, even this frame of zero length would
        // run fixed steps.
        rt.Step(0.0);
        EXPECT_EQ(counter.Steps, 0);
    }
}

// Among many components, a few created or destroyed in a frame take or leave their place in the order of
// every frame hook, and the scenes' object lists keep the creation order without the dead.
TEST_F(LifecycleTest, AFewComponentsJoiningOrLeavingManyKeepTheirPlaceInTheOrder)
{
    std::vector<Handle<Recorder>> many;
    Rt.Scenes().SetBuildList(
        {{"Main",
          [&](Scene& s)
          {
              for (int i = 0; i < 60; ++i)
              {
                  auto& r =
                      s.CreateObject("o" + std::to_string(i)).AddComponent<Recorder>("r" + std::to_string(i));
                  // Spreads the components over orders -1, 0 and 1 in turn: i = 0 gives -1, 1
                  // gives 0, 2 gives 1. Neighbours in creation are thus far apart in the loops.
                  r.SetExecutionOrder(i % 3 - 1);
                  many.push_back(&r);
              }
          }},
         {"Other", [](Scene&) {}}});
    Rt.Scenes().LoadSceneNow(0);
    Rt.Step(1.0);
    Take();

    // The expected order of a hook: by execution order, then by creation (names are made in that order).
    std::vector<std::pair<int, std::string>> expected;
    for (int i = 0; i < 60; ++i)
        if (i != 7 && i != 31)
            expected.push_back({i % 3 - 1, "r" + std::to_string(i)});
    Rt.Destroy(many[7]->Object());
    // Destroys only the component, while the line above destroys a whole object. "r31" leaves the
    // hooks but "o31" stays in the scene, so the list of names below leaves out only "o7".
    Rt.Destroy(*many[31]);
    Rt.Step(1.0);
    Rt.CreateObject("late").AddComponent<Recorder>("late").SetExecutionOrder(-1);
    Rt.CreateObject("later").AddComponent<Recorder>("later").SetExecutionOrder(1);
    Handle<Recorder> kept = &Rt.CreateObject("kept").AddComponent<Recorder>("kept");
    // Moves the object out of the active scene's list, yet its component must keep its place in
    // the frame loops.
    Rt.DontDestroyOnLoad(kept->Object());
    expected.push_back({-1, "late"});
    expected.push_back({1, "later"});
    expected.push_back({0, "kept"});
    // Stability keeps creation order within equal execution orders: "late" comes after r57 in the
    // -1 group, and "kept" after r58 in the 0 group.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The newcomers start and join the loops in this frame. The next one, with no Starts in it, is
    // the one compared.
    Rt.Step(1.0);
    Take();
    Rt.Step(1.0);
    const auto log = Take();
    for (const char* hook : {".FixedUpdate", ".Update", ".LateUpdate"})
    {
        SCOPED_TRACE(hook);
        std::vector<std::string> lines, want;
        for (const auto& line : log)
            if (line.ends_with(hook) &&
                (line.find(".Update") == std::string::npos || std::string(hook) == ".Update"))
                lines.push_back(line);
        for (const auto& [order, name] : expected)
            want.push_back(name + hook);
        EXPECT_EQ(lines, want);
    }

    // The scene lists its live objects in creation order; the survivor moved to the kept objects.
    std::vector<std::string> names;
    for (const auto& o : Rt.Scenes().ActiveScene()->Objects())
        names.push_back(o->Name());
    std::vector<std::string> wantNames;
    for (int i = 0; i < 60; ++i)
        if (i != 7)
            wantNames.push_back("o" + std::to_string(i));
    wantNames.push_back("late");
    wantNames.push_back("later");
    EXPECT_EQ(names, wantNames);
    // Removes only the component, so "o32" still counts. Of the active scene's objects only "o40"
    // goes, taking the list from 61 to 60.
    Rt.Destroy(*many[32]->Object().GetComponent<Recorder>());
    Rt.Destroy(many[40]->Object());
    Rt.Destroy(kept->Object());
    Rt.Step(1.0);
    EXPECT_EQ(Rt.Scenes().ActiveScene()->Objects().size(), wantNames.size() - 1);
    EXPECT_EQ(Rt.Scenes().PersistentScene().Objects().size(), 0u);
}
