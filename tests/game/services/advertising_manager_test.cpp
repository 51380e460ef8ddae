// AdvertisingManager: interstitials from displayed level 3 on with the strict cooldown, the remote
// cooldown and its floor, the "Ads" switch, the impression and rewarded milestones, and provider order.
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/services/advertising_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/firebase_remote_config_manager.h"
#include "services_test_support.h"

#include <gtest/gtest.h>

using namespace ServicesTest;

namespace
{
// The fixture puts the manager between scripted ad providers and a recording analytics provider. A
// show stays open until the test calls the provider's PendingReturn or PendingReward; that is when
// counts and milestone events are produced, so tests show, call back, then read Events() or the
// stored preferences.
struct AdvertisingManagerTest : ::testing::Test
{
    World W;
    // Filled by the analytics provider, one line per call in the form "p:Name(arguments)". Tests
    // clear it to look at one step alone.
    std::vector<std::string> Journal;
    AdvertisingManager* Manager = nullptr;
    // Added before Second on the same object, which makes it the preferred provider.
    ScriptedAdvertisingProvider* First = nullptr;
    ScriptedAdvertisingProvider* Second = nullptr;

    // Analytics (one recording provider) and advertising (two scripted providers); remote configuration
    // only when asked, served from memory.
    void Build(std::optional<Engine::Json> remote = std::nullopt)
    {
        // The values are served before the scene loads, so they are there for the configuration
        // manager's first fetch.
        if (remote)
            W.Rt.Service<Engine::RemoteConfigService>().UseMemory(*remote);
        W.Load(
            [&](Engine::Scene& scene)
            {
                if (remote)
                    scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
                Engine::GameObject& analytics = scene.CreateObject("Analytics");
                analytics.AddComponent<AnalyticsManager>();
                analytics.AddComponent<RecordingAnalyticsProvider>().Journal = &Journal;
                Engine::GameObject& ads = scene.CreateObject("Ads");
                Manager = &ads.AddComponent<AdvertisingManager>();
                First = &ads.AddComponent<ScriptedAdvertisingProvider>();
                Second = &ads.AddComponent<ScriptedAdvertisingProvider>();
            });
        // This first frame lets the managers find and initialise their providers. It also moves
        // the clock to 0.5 s, which the cooldown test has to allow for. The start-up lines are
        // then dropped from the journal.
        W.Step(1, 0.5);
        Journal.clear();
    }
    double Now() { return W.Rt.GetTime().UnscaledTime; }
    // The sum over both providers, for tests that do not care which one was used.
    int Shown() const { return First->InterstitialsShown + Second->InterstitialsShown; }
    // Custom events that reached analytics, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        // A match at position 0 means the line starts with the prefix, which is 14 characters
        // long. Taking 15 off the length also drops the closing bracket:
        // "p:CustomEvent(kvad_impression)" has 30 characters and yields the 15 of
        // "kvad_impression".
        for (const auto& line : Journal)
            if (line.rfind("p:CustomEvent(", 0) == 0)
                events.push_back(line.substr(14, line.size() - 15));
        return events;
    }
};
} // namespace

TEST_F(AdvertisingManagerTest, FindsAndInitialisesItsProvidersOnTheFirstFrame)
{
    Build();
    EXPECT_EQ(First->Initialized, 1);
    EXPECT_EQ(Second->Initialized, 1);
    EXPECT_EQ(AdvertisingManager::Instance(), Manager);
}

TEST_F(AdvertisingManagerTest, NoInterstitialAfterTheFirstTwoLevels)
{
    Build();
    // Long past the cooldown, so the level number alone decides. Level 2 is refused and level 3 is
    // the first to be accepted.
    W.StepFor(100.0, 1.0);
    Manager->ReactToFinishedGame(2, true);
    EXPECT_EQ(Shown(), 0);
    Manager->ReactToFinishedGame(3, false);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(AdvertisingManagerTest, TheCooldownIsStrictAndRunsFromTheShowAndFromTheReturn)
{
    Build();
    Manager->MinimumTimeBetweenAds = 30.0f; // no remote configuration manager: the field is kept
    // Build left the clock at 0.5 s, so this adds 29.5 s. Steps of 0.5 and 0.125 are exact in
    // binary, which lets the test land on the limit itself.
    W.StepFor(30.0 - Now(), 0.5);
    ASSERT_DOUBLE_EQ(Now(), 30.0);
    Manager->ReactToFinishedGame(5, false);
    EXPECT_EQ(Shown(), 0) << "exactly 30.0 s after the start";
    // One small step beyond the limit is enough. An elapsed time equal to the cooldown is refused
    // and 30.125 s is accepted.
    W.Step(1, 0.125);
    Manager->ReactToFinishedGame(5, false);
    EXPECT_EQ(Shown(), 1) << "30.125 s";

    W.StepFor(20.0, 0.5);
    // The show was at 30.125 s, so the return comes at 50.125 s and starts the cooldown again.
    First->PendingReturn(); // the player comes back 20 s after the show
    // At 80.125 s the show is 50 s back but the return exactly 30 s, so a refusal here proves that
    // the return is what counts.
    W.StepFor(30.0, 0.5);
    Manager->ReactToFinishedGame(6, false);
    EXPECT_EQ(Shown(), 1);
    // 30.25 s after the return, the cooldown is over.
    W.Step(1, 0.25);
    Manager->ReactToFinishedGame(6, false);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Manager->MinimumTimeBetweenAds, 30.0f);
}

TEST_F(AdvertisingManagerTest, TheRemoteCooldownIsUsedButNeverBelowFifteenSeconds)
{
    const struct
    {
        Engine::Json Remote;
        // The empty object leaves the registered default of 27 s in force. Values of 10 and 5 are
        // raised to 15, and 45 is used as it stands.
        float Cooldown;
    } cases[] = {
        {Engine::Json::object(), 27.0f},
        {{{"ads_cooldown", 10}}, 15.0f},
        {{{"ads_cooldown", 5}}, 15.0f},
        {{{"ads_cooldown", 45}}, 45.0f},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own runtime, so that no manager or fetched value carries over from
        // the case before.
        World w;
        w.Rt.Service<Engine::RemoteConfigService>().UseMemory(c.Remote);
        AdvertisingManager* manager = nullptr;
        w.Load(
            [&](Engine::Scene& scene)
            {
                scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
                manager = &scene.CreateObject("Ads").AddComponent<AdvertisingManager>();
            });
        // Gives the fetch and the manager that reads its result a few frames to finish.
        w.Step(10);
        EXPECT_EQ(manager->MinimumTimeBetweenAds, c.Cooldown) << c.Remote.dump();
    }
}

TEST_F(AdvertisingManagerTest, WithTheServiceUnavailableTheCooldownIsThirtySeconds)
{
    // A service that cannot be reached is a different case from one without the value: the
    // cooldown becomes 30 s here, not the registered default of 27 s.
    W.Rt.Service<Engine::RemoteConfigService>().UseUnavailable();
    W.Load(
        [&](Engine::Scene& scene)
        {
            scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
            Manager = &scene.CreateObject("Ads").AddComponent<AdvertisingManager>();
        });
    W.Step(5);
    EXPECT_EQ(Manager->MinimumTimeBetweenAds, 30.0f);
}

TEST_F(AdvertisingManagerTest, TheAdsSwitchIsOnOnlyForAStoredOneOrNothing)
{
    // The switch is not read as "anything but zero": 2 and -1 turn advertising off just as 0 does.
    const struct
    {
        std::optional<int> Stored;
        bool Enabled;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases)
    {
        World w;
        // Written before the scene loads, as a value left by an earlier run would be.
        if (c.Stored)
            w.Rt.Prefs().SetInt("Ads", *c.Stored);
        ScriptedAdvertisingProvider* provider = nullptr;
        AdvertisingManager* manager = nullptr;
        w.Load(
            [&](Engine::Scene& scene)
            {
                Engine::GameObject& ads = scene.CreateObject("Ads");
                manager = &ads.AddComponent<AdvertisingManager>();
                provider = &ads.AddComponent<ScriptedAdvertisingProvider>();
            });
        // Time and level are both past their limits, so the stored switch is the one thing that
        // can stop the interstitial.
        w.StepFor(50.0, 1.0);
        EXPECT_EQ(manager->IsAdvertisingEnabled(), c.Enabled);
        manager->ReactToFinishedGame(4, false);
        EXPECT_EQ(provider->InterstitialsShown, c.Enabled ? 1 : 0);
    }
}

TEST_F(AdvertisingManagerTest, UnlockNoAdsLastsAcrossARestartAndLeavesRewardedAdvertisements)
{
    // Shared by two runtimes in turn. It outlives the first one and so plays the part of storage
    // that survives a restart.
    auto prefs = std::make_shared<Engine::MemoryKeyValueStore>();
    {
        World w;
        w.Rt.SetPrefs(prefs);
        AdvertisingManager* manager = nullptr;
        w.Load([&](Engine::Scene& scene)
               { manager = &scene.CreateObject("Ads").AddComponent<AdvertisingManager>(); });
        manager->UnlockNoAds();
        EXPECT_FALSE(manager->IsAdvertisingEnabled());
    }
    // The fallback of 1 means "on", so a value that was not written would fail this check.
    EXPECT_EQ(prefs->GetInt("Ads", 1), 0);
    World w;
    w.Rt.SetPrefs(prefs);
    AdvertisingManager* manager = nullptr;
    ScriptedAdvertisingProvider* provider = nullptr;
    w.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& ads = scene.CreateObject("Ads");
            manager = &ads.AddComponent<AdvertisingManager>();
            provider = &ads.AddComponent<ScriptedAdvertisingProvider>();
        });
    w.StepFor(100.0, 1.0);
    manager->ReactToFinishedGame(10, false);
    EXPECT_EQ(provider->InterstitialsShown, 0);
    // TryShowingInterstitial goes straight to the providers. The switch, like the level limit and
    // the cooldown, is applied in ReactToFinishedGame.
    EXPECT_TRUE(manager->TryShowingInterstitial()) << "the switch belongs to level ends only";
    EXPECT_TRUE(manager->TryShowingRewardedAd(nullptr));
}

TEST_F(AdvertisingManagerTest, InterstitialMilestonesAtOneThreeFiveAndEachTenBelowAHundred)
{
    Build();
    std::vector<std::string> milestones;
    for (int count = 1; count <= 12; ++count)
    {
        Journal.clear();
        // Twelve shows in a row without stepping the clock work because this call does not check
        // the cooldown.
        ASSERT_TRUE(Manager->TryShowingInterstitial());
        // The impression is counted and reported on the return, so without this call there would
        // be no event to read.
        First->PendingReturn();
        const auto events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], "kvad_impression");
        // The plain event is sent first and a milestone, if the new count is one, follows as the
        // second event.
        if (events.size() > 1)
            milestones.push_back(events[1]);
    }
    EXPECT_EQ(milestones, (std::vector<std::string>{"kvad_impressions_1", "kvad_impressions_3",
                                                    "kvad_impressions_5", "kvad_impressions_10"}));
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), 12);

    const struct
    {
        // The count before the show, so the milestone belongs to one more: 89 becomes 90 and is
        // reported, while 99 becomes 100 and is not, as the range ends below a hundred.
        int Stored;
        const char* Milestone;
    } cases[] = {{89, "kvad_impressions_90"}, {99, nullptr}, {98, nullptr}, {19, "kvad_impressions_20"}};
    for (const auto& c : cases)
    {
        W.Rt.Prefs().SetInt("kvad_impressions", c.Stored);
        Journal.clear();
        Manager->TryShowingInterstitial();
        First->PendingReturn();
        std::vector<std::string> expected{"kvad_impression"};
        if (c.Milestone)
            expected.push_back(c.Milestone);
        EXPECT_EQ(Events(), expected) << "count " << c.Stored + 1;
        EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), c.Stored + 1);
    }
}

TEST_F(AdvertisingManagerTest, RewardedMilestonesAtEachFiveBelowTwoHundredAndTheActionRuns)
{
    Build();
    int rewards = 0;
    const struct
    {
        // Again the count before the reward: 194 becomes 195, the last milestone, and 199 becomes
        // 200, which is outside the range. The largest int comes last so that the check after the
        // loop sees what became of it.
        int Stored;
        const char* Milestone;
    } cases[] = {{3, nullptr},   {4, "kvad_rewarded_5"}, {9, "kvad_rewarded_10"}, {194, "kvad_rewarded_195"},
                 {199, nullptr}, {0, nullptr},           {2147483647, nullptr}};
    for (const auto& c : cases)
    {
        W.Rt.Prefs().SetInt("kvad_rewarded", c.Stored);
        Journal.clear();
        ASSERT_TRUE(Manager->TryShowingRewardedAd([&] { ++rewards; }));
        First->PendingReward();
        std::vector<std::string> expected{"kvad_rewarded"};
        if (c.Milestone)
            expected.push_back(c.Milestone);
        EXPECT_EQ(Events(), expected) << "count " << c.Stored + 1;
    }
    // One reward for each of the seven cases: the action runs whether or not there is a milestone,
    // and also when the count can no longer grow.
    EXPECT_EQ(rewards, 7);
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_rewarded"), 2147483647) << "the count stops at the largest value";
}

TEST_F(AdvertisingManagerTest, TheFirstReadyProviderIsUsedAndNoneReadyChangesNothing)
{
    Build();
    // Both kinds are switched off in First, so the manager has to move on to Second.
    First->InterstitialReady = false;
    First->RewardedReady = false;
    EXPECT_TRUE(Manager->TryShowingInterstitial());
    EXPECT_EQ(Second->InterstitialsShown, 1);
    EXPECT_EQ(First->InterstitialsShown, 0);

    Second->InterstitialReady = false;
    Second->RewardedReady = false;
    const float last = Manager->LastAdvertisementTime();
    // Moves the clock by 5 s, so a failed attempt that wrongly restarted the cooldown would change
    // the recorded time.
    W.Step(10, 0.5);
    EXPECT_FALSE(Manager->TryShowingInterstitial());
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable());
    EXPECT_FALSE(Manager->TryShowingRewardedAd([] {}));
    EXPECT_EQ(Manager->LastAdvertisementTime(), last);
}

TEST_F(AdvertisingManagerTest, BeforeTheFirstFrameNothingCanBeShown)
{
    // The scene is loaded by hand because Build also runs the first frame, and this test needs the
    // state before it.
    W.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& ads = scene.CreateObject("Ads");
            Manager = &ads.AddComponent<AdvertisingManager>();
            First = &ads.AddComponent<ScriptedAdvertisingProvider>();
        });
    // The provider would be ready, but the manager has not looked for its providers yet, so it
    // finds nothing to ask.
    EXPECT_FALSE(Manager->TryShowingInterstitial());
    EXPECT_FALSE(Manager->IsRewardedVideoAvailable());
    EXPECT_FALSE(Manager->TryShowingRewardedAd([] {}));
    W.Step();
    EXPECT_TRUE(Manager->IsRewardedVideoAvailable());
}

TEST_F(AdvertisingManagerTest, WithoutAnalyticsTheReturnsAreStillCountedAndTheActionRuns)
{
    // There is no analytics manager in this scene, so the events have nowhere to go. The counts in
    // the preferences and the caller's action must not depend on them.
    W.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& ads = scene.CreateObject("Ads");
            Manager = &ads.AddComponent<AdvertisingManager>();
            First = &ads.AddComponent<ScriptedAdvertisingProvider>();
        });
    W.Step();
    bool rewarded = false;
    Manager->TryShowingInterstitial();
    First->PendingReturn();
    Manager->TryShowingRewardedAd([&] { rewarded = true; });
    First->PendingReward();
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), 1);
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_rewarded"), 1);
    EXPECT_TRUE(rewarded);
}

TEST_F(AdvertisingManagerTest, ACallbackAfterTheManagerIsGoneDoesNothing)
{
    Build();
    ASSERT_TRUE(Manager->TryShowingInterstitial());
    // Copied out because First sits on the same object as the manager and goes with it. The copy
    // stands for a network that answers late.
    auto late = First->PendingReturn;
    W.Rt.Destroy(Manager->Object());
    W.Step();
    EXPECT_EQ(AdvertisingManager::Instance(), nullptr);
    // The callback must notice that its manager is gone and leave the stored count alone.
    late();
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions", 0), 0);
}
