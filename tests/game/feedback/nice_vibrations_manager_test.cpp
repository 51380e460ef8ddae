// NiceVibrationsManager: the persistent vibration switch, which requests reach the haptics client, and
// the one-manager rule across scene loads.
#include "engine/clients/haptics/haptics_service.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/storage/key_value_store.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "tests/support/counting_store.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Engine;

namespace
{
using TestSupport::CountingStore;

// Scenes 0 and 1 each create a manager and scene 2 creates none. Loading 0 and then 1 therefore
// gives a second manager while the first is live, and loading 2 shows whether the first needs a
// scene that builds one.
struct VibrationsTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<CountingStore> Prefs = std::make_shared<CountingStore>();
    Handle<GameObject> Copy; // the manager object the second scene made

    VibrationsTest()
    {
        Rt.SetPrefs(Prefs);
        Rt.Scenes().SetBuildList(
            {{"Loader", [](Scene& s) { s.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>(); }},
             {"Main",
              [this](Scene& s)
              {
                  auto& o = s.CreateObject("Vibrations");
                  o.AddComponent<NiceVibrationsManager>();
                  // Adding the component may already have destroyed the object, so a handle is
                  // kept: it can be asked whether its object is alive, which a plain pointer
                  // cannot.
                  Copy = &o;
              }},
             {"Empty", nullptr}});
    }
    // Loads scene 0 on each call, so a test calls it once and keeps the reference. Anything the
    // manager should read at creation must be in Prefs before that.
    NiceVibrationsManager& Manager()
    {
        Rt.Scenes().LoadSceneNow(0);
        return *NiceVibrationsManager::Instance();
    }
    RecordingHapticsClient& Recorder() { return *Rt.Service<HapticsService>().Recorder(); }
};

using Trigger = void (NiceVibrationsManager::*)();

// Pairs a trigger with the kind name the recorder should report for it.
struct TriggerCase
{
    Trigger Call;
    const char* Kind;
};

// Both the switched-on and the switched-off test walk this table, so a new trigger needs a row
// here to be covered by them.
const TriggerCase Triggers[] = {
    {&NiceVibrationsManager::TriggerSelection, "Selection"},
    {&NiceVibrationsManager::TriggerSuccess, "Success"},
    {&NiceVibrationsManager::TriggerWarning, "Warning"},
    {&NiceVibrationsManager::TriggerFailure, "Failure"},
    {&NiceVibrationsManager::TriggerLightImpact, "LightImpact"},
    {&NiceVibrationsManager::TriggerMediumImpact, "MediumImpact"},
    {&NiceVibrationsManager::TriggerHeavyImpact, "HeavyImpact"},
    {&NiceVibrationsManager::TriggerVibrate, "Vibrate"},
};
} // namespace

TEST(VibrationsSwitchTest, TheStoredSwitchIsReadWithOnForAnAbsentKey)
{
    struct Case
    {
        std::optional<int> Stored;
        bool On;
    };
    for (Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}})
    {
        // Each case needs its own runtime. The manager survives scene loads, so a second load in
        // the same runtime would keep the first manager and the new stored value would not be
        // read.
        Runtime rt;
        auto prefs = std::make_shared<MemoryKeyValueStore>();
        if (c.Stored)
            prefs->SetInt("VibeEnabled", *c.Stored);
        // The store is filled and handed over before the scene loads, because the manager reads
        // its switch when it is created.
        rt.SetPrefs(prefs);
        rt.Scenes().SetBuildList({{"Loader", [](Scene& s)
                                   { s.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>(); }}});
        rt.Scenes().LoadSceneNow(0);
        ASSERT_NE(NiceVibrationsManager::Instance(), nullptr);
        EXPECT_EQ(NiceVibrationsManager::Instance()->IsVibeEnabled(), c.On) << (c.Stored ? *c.Stored : 999);
        EXPECT_EQ(prefs->HasKey("VibeEnabled"), c.Stored.has_value()) << "reading writes nothing";
    }
}

TEST_F(VibrationsTest, SwitchingStoresAtOnceAndFlippingTwiceComesBack)
{
    NiceVibrationsManager& manager = Manager();
    // The key is absent, so the manager starts on and this flip stores 0. The second flip starts
    // from that state and stores 1, with one save for each.
    manager.SetIsVibeEnabled(!manager.IsVibeEnabled());
    EXPECT_FALSE(manager.IsVibeEnabled());
    EXPECT_EQ(Prefs->GetInt("VibeEnabled", -7), 0);
    EXPECT_EQ(Prefs->Saves, 1);
    manager.SetIsVibeEnabled(!manager.IsVibeEnabled());
    EXPECT_TRUE(manager.IsVibeEnabled());
    EXPECT_EQ(Prefs->GetInt("VibeEnabled", -7), 1);
    EXPECT_EQ(Prefs->Saves, 2);
}

TEST_F(VibrationsTest, WithVibrationOnEachTriggerRequestsItsPresetWithoutFallback)
{
    NiceVibrationsManager& manager = Manager();
    for (const TriggerCase& c : Triggers)
    {
        // Cleared on each pass, so the count of one below belongs to this trigger alone.
        Recorder().Clear();
        (manager.*c.Call)();
        // An assertion that ends the test, since the next lines index the first request and an
        // empty list has none.
        ASSERT_EQ(Recorder().Requests().size(), 1u) << c.Kind;
        EXPECT_EQ(Recorder().Requests()[0].KindName(), c.Kind);
        EXPECT_FALSE(Recorder().Requests()[0].AllowFallback) << c.Kind;
    }
}

TEST_F(VibrationsTest, WithVibrationOffNoTriggerReachesTheClient)
{
    NiceVibrationsManager& manager = Manager();
    manager.SetIsVibeEnabled(false);
    for (const TriggerCase& c : Triggers)
        (manager.*c.Call)();
    // Nothing was cleared before this, so the empty list also shows that creating the manager and
    // switching it off send no request.
    EXPECT_EQ(Recorder().Kinds(), std::vector<std::string>{});
}

TEST_F(VibrationsTest, StopContinuousReachesTheClientWhateverTheSwitch)
{
    NiceVibrationsManager& manager = Manager();
    for (bool on : {true, false})
    {
        manager.SetIsVibeEnabled(on);
        // Cleared after the switch is set, so the single recorded kind can only come from the
        // stop. A stop must get through with vibration off, when something started earlier may
        // still be running.
        Recorder().Clear();
        manager.StopContinuousHaptic(0.5f);
        EXPECT_EQ(Recorder().Kinds(), std::vector<std::string>{"StopContinuous"}) << on;
    }
}

TEST_F(VibrationsTest, PlayContinuousPlaysNothingWhateverTheSwitch)
{
    NiceVibrationsManager& manager = Manager();
    for (bool on : {true, false})
    {
        manager.SetIsVibeEnabled(on);
        manager.PlayContinuousHaptic(0.45f);
    }
    // The recorder is not cleared between passes, so one check covers both switch states,
    // including the one where vibration is on.
    EXPECT_EQ(Recorder().Kinds(), std::vector<std::string>{});
}

TEST_F(VibrationsTest, RequestsGoToTheTraceThroughTheDefaultClient)
{
    std::vector<std::string> lines;
    // Declared after the list it fills, so it is gone before the list is.
    Trace::ScopedSink scoped([&](const Json& r) { lines.push_back(r.dump()); });
    NiceVibrationsManager& manager = Manager();
    manager.TriggerLightImpact();
    manager.TriggerSuccess();
    manager.SetIsVibeEnabled(false);
    manager.TriggerSuccess();
    std::vector<std::string> haptics;
    // Other parts may write to the trace as well, so only haptic records are kept before the exact
    // comparison.
    for (const auto& l : lines)
        if (l.find(R"("ev":"haptic")") != std::string::npos)
            haptics.push_back(l);
    // Three triggers were called but two records are expected: the last success came after the
    // switch went off, and a blocked request leaves no trace.
    EXPECT_EQ(haptics, (std::vector<std::string>{R"({"ev":"haptic","kind":"LightImpact"})",
                                                 R"({"ev":"haptic","kind":"Success"})"}));
}

TEST_F(VibrationsTest, TheManagerSurvivesSceneLoadsAndALaterCopyRemovesItsOwnObject)
{
    NiceVibrationsManager& first = Manager();
    // A value stored behind the manager's back shows that the copy does not read the switch again.
    Prefs->SetInt("VibeEnabled", 0);
    // No frame is stepped between this load and the check below, so the copy must remove itself
    // during the load and not at the end of a frame.
    Rt.Scenes().LoadSceneNow(1);
    ASSERT_FALSE(Copy.IsAlive()) << "the copy's object is destroyed at its creation";
    EXPECT_EQ(NiceVibrationsManager::Instance(), &first);
    EXPECT_TRUE(first.IsVibeEnabled());
    Rt.Step(1.0 / 60);
    // A scene that builds no manager must leave the first one alive, also after a frame has run.
    Rt.Scenes().LoadSceneNow(2);
    Rt.Step(1.0 / 60);
    EXPECT_EQ(NiceVibrationsManager::Instance(), &first);
    EXPECT_TRUE(first.IsAlive());
}

TEST_F(VibrationsTest, ADestroyedManagerLeavesNoInstanceAndAFreshRuntimeStartsWithout)
{
    NiceVibrationsManager& manager = Manager();
    Rt.Destroy(manager.Object());
    // Checked before any step: the instance must be empty as soon as the manager is destroyed, or
    // the next scene's manager would take itself for a copy.
    EXPECT_EQ(NiceVibrationsManager::Instance(), nullptr);
    Rt.Step(1.0 / 60);
    Rt.Scenes().LoadSceneNow(1);
    ASSERT_NE(NiceVibrationsManager::Instance(), nullptr) << "with none live, the next one takes over";
    // The same scene removed its manager in the survival test; here no other is live, so its
    // object stays.
    EXPECT_TRUE(Copy.IsAlive());
}

TEST(VibrationsRuntimeTest, AFreshRuntimeStartsWithoutALiveManager)
{
    {
        Runtime rt;
        rt.Scenes().SetBuildList(
            {{"Loader", [](Scene& s) { s.CreateObject("v").AddComponent<NiceVibrationsManager>(); }}});
        rt.Scenes().LoadSceneNow(0);
        ASSERT_NE(NiceVibrationsManager::Instance(), nullptr);
    }
    // The first runtime ended with its manager live, and that manager outlasts scenes, so only the
    // runtime's own end can have cleared the instance.
    Runtime next;
    EXPECT_EQ(NiceVibrationsManager::Instance(), nullptr);
}
