// The frame order and object lifecycle of the runtime, recorded hook by hook.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using namespace Engine;

namespace
{
std::vector<std::string>* g_Log = nullptr;

class Recorder : public Component
{
public:
    explicit Recorder(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::function<void(Recorder&)> OnUpdate;
    std::function<void(Recorder&)> OnStart;

    void Record(const std::string& hook) { g_Log->push_back(Name + "." + hook); }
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

struct LifecycleTest : ::testing::Test
{
    std::vector<std::string> Log;
    Runtime Rt;
    LifecycleTest()
    {
        g_Log = &Log;
        Rt.GetTime().FixedDeltaTime = 1.0f; // one fixed step per 1 s frame
    }
    ~LifecycleTest() override { g_Log = nullptr; }
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
};
} // namespace

TEST_F(LifecycleTest, FramesRunHooksInOrderWithCreationAndDestroyInsideUpdate)
{
    Recorder* spawned = nullptr;
    Rt.Scenes().SetBuildList({{"Main", [&](Scene& s)
                               {
                                   auto& root = s.CreateObject("root");
                                   auto& a = root.AddComponent<Recorder>("a");
                                   s.CreateObject("child", &root.GetTransform());
                                   a.OnUpdate = [&](Recorder& self)
                                   {
                                       if (!spawned)
                                       {
                                           auto& o = Rt.CreateObject("spawned");
                                           spawned = &o.AddComponent<Recorder>("s");
                                       }
                                       else if (spawned->IsAlive())
                                       {
                                           Rt.Destroy(spawned->Object());
                                           self.Record(std::string("spawned alive=") +
                                                       (Handle<Recorder>(spawned).IsAlive() ? "1" : "0"));
                                       }
                                   };
                               }}});
    Rt.Scenes().LoadSceneNow(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.Awake(sees child)", "a.OnEnable"}));

    Rt.Step(1.0);
    // Created inside Update: Awake and OnEnable at once, Start only on the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "s.Awake", "s.OnEnable",
                                                "a.LateUpdate"}));
    Rt.Step(1.0);
    // Destroyed inside Update: dead at once, hooks at the end of the frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"s.Start", "a.FixedUpdate", "s.FixedUpdate", "a.Update",
                                                "a.spawned alive=0", "a.LateUpdate", "s.OnDisable", "s.OnDestroy"}));
    Rt.Step(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}
