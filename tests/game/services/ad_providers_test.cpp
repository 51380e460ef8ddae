// The two advertising providers. The service provider runs against the scripted ad network: its start-up
// order, the retries every 3 s of game time, the rewarded video's reward rule, the banner; the debug
// provider's lines and timing.
#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/scripted_ad_network_client.h"
#include "engine/storage/key_value_store.h"
#include "game/services/ad_mob_advertising_microsystem.h"
#include "game/services/ad_mob_settings.h"
#include "game/services/advertising_manager.h"
#include "game/services/debug_advertising_microsystem.h"
#include "services_test_support.h"

#include <gtest/gtest.h>
#include <thread>

using namespace ServicesTest;
using Engine::AdKind;

namespace
{
// The fixture plays the ad network by hand: a load or a show stays pending until the test
// completes, fails, opens or closes it through Network, and retries need the world's clock to be
// stepped. Tests call Build first, then alternate between scripting Network and stepping W.
struct AdMobProviderTest : ::testing::Test
{
    World W;
    // Shared with the runtime's ad service by Build, so a test can script the same client the
    // provider talks to.
    std::shared_ptr<Engine::ScriptedAdNetworkClient> Network =
        std::make_shared<Engine::ScriptedAdNetworkClient>();
    // Points into the loaded scene, which owns the component. It is set by Build and must not be
    // used once its object is destroyed.
    AdMobAdvertisingMicrosystem* Provider = nullptr;

    // The provider alone on an object, identifiers from the settings; initialised as the manager would.
    void Build(const AdMobSettings& settings = {}, bool completeInitialization = true)
    {
        // The client has to be in place before Initialize, because the provider starts it up
        // during that call.
        W.Rt.Service<Engine::AdNetworkService>().SetClient(Network);
        W.Load(
            [&](Engine::Scene& scene)
            {
                Provider = &scene.CreateObject("Ads").AddComponent<AdMobAdvertisingMicrosystem>();
                // The identifiers go in before Initialize, as the first loads use them once
                // start-up completes.
                settings.ApplyTo(*Provider);
            });
        // There is no AdvertisingManager in this scene to make the call, so the fixture does it.
        // Passing false for completeInitialization stops here, with the client started but not yet
        // ready.
        Provider->Initialize();
        if (completeInitialization)
            Network->CompleteInitialization();
    }
    std::shared_ptr<Engine::AdObject> Interstitial() const { return Network->Latest(AdKind::Interstitial); }
    std::shared_ptr<Engine::AdObject> Video() const { return Network->Latest(AdKind::Rewarded); }
};
} // namespace

TEST_F(AdMobProviderTest, StartsTheAdapterAtOnceAndRequestsEverythingOnceInitialised)
{
    // Holding back the completion separates the two stages: what Initialize does by itself, and
    // what waits for the client.
    Build({}, false);
    EXPECT_EQ(Network->InitializeCalls(), 1);
    EXPECT_EQ(Network->MediationCalls(), 1) << "the adapter does not wait for the client";
    EXPECT_TRUE(Network->Loads().empty()) << "nothing is created before the client has initialised";
    EXPECT_FALSE(Provider->IsInterstitialReady());
    EXPECT_FALSE(Provider->IsRewardedAdReady());

    // The reaction is checked without stepping a frame: one load per kind, in the order
    // interstitial, rewarded, banner.
    Network->CompleteInitialization();
    ASSERT_EQ(Network->Loads().size(), 3u);
    // A default-constructed settings object carries the same identifiers that Build({}) applied,
    // so the test does not repeat them.
    const AdMobSettings ids;
    EXPECT_EQ(Network->Loads()[0].Kind, AdKind::Interstitial);
    EXPECT_EQ(Network->Loads()[0].AdUnitId, ids.AndroidInterstitialIdentifier);
    EXPECT_EQ(Network->Loads()[1].Kind, AdKind::Rewarded);
    EXPECT_EQ(Network->Loads()[1].AdUnitId, ids.AndroidRewardedIdentifier);
    EXPECT_EQ(Network->Loads()[2].Kind, AdKind::Banner);
    EXPECT_EQ(Network->Loads()[2].AdUnitId, ids.AndroidBannerIdentifier);
    EXPECT_EQ(Provider->Banner()->Position(), Engine::AdPosition::Bottom);
}

TEST_F(AdMobProviderTest, AnInterstitialThatFailsIsAskedForAgainEveryThreeSecondsOfGameTime)
{
    Build();
    // At this scale a frame of 0.05 s real time moves game time by 0.1 s. A retry timed in real
    // seconds would show up as a gap of about 6 s instead of 3 s.
    W.Rt.GetTime().TimeScale = 2.0f; // game time, not real time
    std::vector<double> times;
    for (int i = 0; i < 3; ++i)
    {
        // Exactly one load may be pending. Each pass fails the request that the pass before it
        // waited for, so the measured gaps form a chain.
        ASSERT_EQ(Network->FailPendingLoads(AdKind::Interstitial), 1);
        const int before = Network->LoadCount(AdKind::Interstitial);
        // The 60 s limit ends the loop when no retry comes, so the test fails instead of hanging.
        while (Network->LoadCount(AdKind::Interstitial) == before && W.Rt.GetTime().GameTime < 60.0)
            W.Step(1, 0.05);
        times.push_back(W.Rt.GetTime().GameTime);
    }
    EXPECT_EQ(Network->LoadCount(AdKind::Interstitial), 4);
    ASSERT_EQ(times.size(), 3u);
    // A retry is noticed at the end of a 0.1 s frame, so it can be seen up to one frame late. The
    // tolerance of 0.11 allows for that and for rounding.
    EXPECT_NEAR(times[0], 3.0, 0.11);
    EXPECT_NEAR(times[1] - times[0], 3.0, 0.11);
    EXPECT_NEAR(times[2] - times[1], 3.0, 0.11);
    EXPECT_EQ(Network->DestroyCount(), 3) << "each request replaces the interstitial before it";
}

TEST_F(AdMobProviderTest, ClosingAnInterstitialRequestsAnotherAndReturnsToTheGame)
{
    Build();
    Network->CompletePendingLoads(AdKind::Interstitial);
    ASSERT_TRUE(Provider->IsInterstitialReady());
    int returned = 0;
    Provider->ShowInterstitial([&] { ++returned; });
    // Kept before the show ends, because Interstitial() returns the newest one and would later
    // give the replacement.
    auto shown = Interstitial();
    Network->FinishShow(shown, false);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(Provider->IsInterstitialReady());
    // Steps just past the 3 s retry delay; an interstitial's replacement comes through that delay,
    // unlike a rewarded video's.
    W.StepFor(3.1);
    EXPECT_NE(Interstitial(), shown);
    EXPECT_EQ(Network->LoadCount(AdKind::Interstitial), 2);
}

TEST_F(AdMobProviderTest, LeavingTheAppThenClosingStartsTwoRetriesAndTheSecondReplacesTheFirst)
{
    Build();
    Network->CompletePendingLoads(AdKind::Interstitial);
    Provider->ShowInterstitial([] {});
    auto shown = Interstitial();
    // The show is played in separate steps rather than with FinishShow, so that time can pass
    // between leaving the app and closing the ad.
    Network->OpenShow(shown);
    Network->LeaveApplicationFrom(shown);
    W.Step(1, 0.5);
    Network->CloseShow(shown);
    // The first retry, started by leaving, is due 3.0 s after it, and the second, started by
    // closing, at 3.5 s. This runs to 4.5 s, so both have fired: one original load plus two makes
    // three.
    W.StepFor(4.0);
    EXPECT_EQ(Network->LoadCount(AdKind::Interstitial), 3);
    EXPECT_EQ(Network->DestroyCount(), 2) << "the shown one, then the one the first retry made";
    // The load record holds a weak reference, so it does not keep a replaced ad alive. The
    // provider must be holding the ad from the last request.
    EXPECT_EQ(Provider->CurrentInterstitial(), Network->Loads().back().Ad.lock());
}

TEST_F(AdMobProviderTest, ARewardedVideoClosedAfterTheRewardCallsBackOnceAndLoadsTheNext)
{
    Build();
    Network->CompletePendingLoads(AdKind::Rewarded);
    ASSERT_TRUE(Provider->IsRewardedAdReady());
    int rewarded = 0;
    Provider->ShowRewardedAd([&] { ++rewarded; });
    // True delivers the reward before the close. The action runs at the close if the reward has
    // arrived, and paying it out clears the flag.
    Network->FinishShow(Video(), true);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(Provider->RewardReceived());
    EXPECT_EQ(Network->LoadCount(AdKind::Rewarded), 2) << "the next video is asked for at once";

    Network->CompletePendingLoads(AdKind::Rewarded);
    Provider->ShowRewardedAd([&] { ++rewarded; });
    // No reward is delivered this time. The count stays at 1, which also shows that the flag from
    // the first video was used up, yet the close still requests a third video.
    Network->FinishShow(Video(), false);
    EXPECT_EQ(rewarded, 1) << "closed before the reward";
    EXPECT_EQ(Network->LoadCount(AdKind::Rewarded), 3);
}

TEST_F(AdMobProviderTest, ARewardWithoutAnActionKeepsItsFlagForALaterClose)
{
    Build();
    Network->CompletePendingLoads(AdKind::Rewarded);
    // With no action to run, the close leaves the reward flag set instead of clearing it.
    Provider->ShowRewardedAd(nullptr);
    Network->FinishShow(Video(), true);
    EXPECT_TRUE(Provider->RewardReceived());

    // The close of the first video already requested this one, so it can be completed without
    // stepping the clock.
    Network->CompletePendingLoads(AdKind::Rewarded);
    int rewarded = 0;
    Provider->ShowRewardedAd([&] { ++rewarded; });
    // This show earns nothing itself. The action runs because the flag is still set from before,
    // and that clears it.
    Network->FinishShow(Video(), false);
    EXPECT_EQ(rewarded, 1) << "the earlier reward is paid out by this close";
    EXPECT_FALSE(Provider->RewardReceived());
}

TEST_F(AdMobProviderTest, AFailedRewardedLoadIsRetriedAndShowingAnUnloadedVideoDoesNothing)
{
    Build();
    int rewarded = 0;
    // The first video is still loading, so the request to show it is dropped and nothing reaches
    // the network.
    Provider->ShowRewardedAd([&] { ++rewarded; });
    EXPECT_EQ(Network->ShowCount(AdKind::Rewarded), 0);
    Network->FailPendingLoads(AdKind::Rewarded);
    // 2.9 s is just short of the 3 s delay and the further 0.2 s takes it to 3.1 s, which brackets
    // the moment of the retry.
    W.StepFor(2.9);
    EXPECT_EQ(Network->LoadCount(AdKind::Rewarded), 1);
    W.StepFor(0.2);
    EXPECT_EQ(Network->LoadCount(AdKind::Rewarded), 2);
}

TEST_F(AdMobProviderTest, EmptyRewardedAndBannerIdentifiersSwitchThoseKindsOff)
{
    AdMobSettings settings;
    settings.AndroidRewardedIdentifier.clear();
    settings.AndroidBannerIdentifier.clear();
    settings.AndroidInterstitialIdentifier.clear();
    // The three kinds differ on an empty identifier: rewarded and banner make no request at all,
    // while the interstitial is still requested.
    Build(settings);
    EXPECT_EQ(Network->LoadCount(AdKind::Rewarded), 0);
    EXPECT_EQ(Network->LoadCount(AdKind::Banner), 0);
    EXPECT_FALSE(Provider->IsRewardedAdReady());
    EXPECT_EQ(Provider->Banner(), nullptr);
    ASSERT_EQ(Network->LoadCount(AdKind::Interstitial), 1) << "an empty interstitial unit is passed on";
    EXPECT_EQ(Network->Loads()[0].AdUnitId, "");
}

TEST_F(AdMobProviderTest, TheBannerIsShownWhenLoadedAndRetriedAfterFailingOrClosing)
{
    W.Rt.Prefs().SetInt("Ads", 0); // the switch does not touch the banner
    Build();
    ASSERT_EQ(Network->FailPendingLoads(AdKind::Banner), 1);
    W.StepFor(3.1);
    ASSERT_EQ(Network->LoadCount(AdKind::Banner), 2);
    Network->CompletePendingLoads(AdKind::Banner);
    // The banner becomes visible when its load completes; no show call is made for it.
    EXPECT_TRUE(Provider->Banner()->IsVisible());
    auto banner = Provider->Banner();
    // Closing starts the same 3 s retry as a failed load. The retry loads into the existing view,
    // so there are three loads but one banner object.
    Network->CloseShow(banner);
    W.StepFor(3.1);
    EXPECT_EQ(Network->LoadCount(AdKind::Banner), 3);
    EXPECT_EQ(Provider->Banner(), banner) << "the banner view is created once";
}

TEST_F(AdMobProviderTest, EventsAfterTheProviderIsGoneReachNoOne)
{
    Build();
    Network->CompletePendingLoads(AdKind::Rewarded);
    // This reference keeps the video alive after the provider is gone, so its handler count can
    // still be read.
    auto video = Video();
    EXPECT_EQ(video->Closed.Count(), 1u);
    W.Rt.Destroy(Provider->Object());
    // Lets the destruction take effect before the handlers are counted.
    W.Step();
    EXPECT_EQ(video->Closed.Count(), 0u) << "handlers are detached";
    EXPECT_EQ(Interstitial(), nullptr) << "its interstitial is destroyed with it";
}

TEST_F(AdMobProviderTest, WorksBehindTheManagerWithTheDebugProviderAsFallback)
{
    W.Rt.Service<Engine::AdNetworkService>().SetClient(Network);
    AdvertisingManager* manager = nullptr;
    W.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& ads = scene.CreateObject("Ads");
            // Component order is the order of preference: the manager tries the service provider
            // first and falls back to the debug one when that is not ready.
            manager = &ads.AddComponent<AdvertisingManager>();
            AdMobSettings().ApplyTo(ads.AddComponent<AdMobAdvertisingMicrosystem>());
            ads.AddComponent<DebugAdvertisingMicrosystem>();
        });
    // The manager finds and initialises its providers in this first frame, so the network's
    // completion has to come after it.
    W.Step();
    Network->CompleteInitialization();
    // Waits out the cooldown, so that only the readiness of the providers decides what is shown.
    // The same wait is needed again before the second show.
    W.StepFor(50.0, 1.0);
    manager->ReactToFinishedGame(3, false); // nothing loaded yet: the debug provider answers
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Info).back(), "ADs debug: Interstitial shown.");
    // The debug provider returns to the game at once, so its impression is counted immediately.
    // The service's interstitial below is counted when FinishShow ends it.
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), 1);

    Network->CompletePendingLoads(AdKind::Interstitial);
    W.StepFor(50.0, 1.0);
    manager->ReactToFinishedGame(4, false);
    EXPECT_EQ(Network->ShowCount(AdKind::Interstitial), 1);
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), 1) << "counted when the player is back";
    Network->FinishShow(Interstitial(), false);
    EXPECT_EQ(W.Rt.Prefs().GetInt("kvad_impressions"), 2);
}

TEST_F(AdMobProviderTest, ACompletionOrEventFromAnotherThreadIsHandledOnTheMainThread)
{
    Build({}, false);
    std::thread initialiser([&] { Network->CompleteInitialization(); });
    // Joining first means the completion call has already returned, so the empty load list shows a
    // queued reaction and not a slow thread.
    initialiser.join();
    EXPECT_TRUE(Network->Loads().empty()) << "the reaction waits for the main thread's queue";
    W.Step();
    ASSERT_EQ(Network->Loads().size(), 3u);

    std::thread failer([&] { Network->FailPendingLoads(AdKind::Interstitial); });
    failer.join();
    // The retry wait is a routine of the runtime. None may exist until a frame on the main thread
    // has handled the failure.
    EXPECT_EQ(W.Rt.RoutineCount(), 0u);
    W.Step();
    EXPECT_EQ(W.Rt.RoutineCount(), 1u) << "the retry was started on the main thread";
    W.StepFor(3.1);
    EXPECT_EQ(Network->LoadCount(AdKind::Interstitial), 2);
}

TEST(DebugAdProviderTest, InterstitialReturnsAtOnceAndRewardPaysAfterOneSecondOfRealTime)
{
    World w;
    DebugAdvertisingMicrosystem* provider = nullptr;
    w.Load([&](Engine::Scene& scene)
           { provider = &scene.CreateObject("Ads").AddComponent<DebugAdvertisingMicrosystem>(); });
    provider->Initialize();
    EXPECT_TRUE(provider->IsInterstitialReady());
    EXPECT_TRUE(provider->IsRewardedAdReady());
    bool returned = false;
    provider->ShowInterstitial([&] { returned = true; });
    EXPECT_TRUE(returned);
    // A missing return action is accepted, and the show is still logged.
    provider->ShowInterstitial(nullptr);

    // With game time frozen, the reward can arrive only if its one-second wait uses real time: not
    // yet after 0.9 s, but paid by 1.1 s.
    w.Rt.GetTime().TimeScale = 0.0f; // real time, whatever the game's time does
    int rewarded = 0;
    provider->ShowRewardedAd([&] { ++rewarded; });
    w.StepFor(0.9);
    EXPECT_EQ(rewarded, 0);
    w.StepFor(0.2);
    EXPECT_EQ(rewarded, 1);
    provider->ShowRewardedAd(nullptr);
    // Lets the second wait run out with no action attached before the provider is shut down.
    w.StepFor(1.1);
    provider->Deinitialize();
    EXPECT_EQ(w.LinesAt(Engine::LogLevel::Info),
              (std::vector<std::string>{"ADs debug: Initialized", "ADs debug: Interstitial shown.",
                                        "ADs debug: Interstitial shown.", "ADs debug: Rewarded Ad shown.",
                                        "ADs debug: Rewarded Ad shown.", "ADs debug: Deinitialized"}));
}
