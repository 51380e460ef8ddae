// The set-up functions the scene builders call, the provider list and identifier settings they take, and
// one whole run of the services against the simulated clients, read from the event trace.
#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/headless_ad_presenter.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/log/trace.h"
#include "engine/storage/json.h"
#include "game/services/ad_mob_advertising_microsystem.h"
#include "game/services/advertising_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/debug_advertising_microsystem.h"
#include "game/services/debug_analytics_microsystem.h"
#include "game/services/firebase_analytics_microsystem.h"
#include "game/services/firebase_remote_config_manager.h"
#include "game/services/services_setup.h"
#include "services_test_support.h"

#include <gtest/gtest.h>

using namespace ServicesTest;

namespace
{
// Walks the components in the order the object holds them and adds one label for each type it
// knows. A component of another type adds nothing, so comparing the result with an expected list
// checks the order and number of the known types but does not notice an unrelated component.
std::vector<std::string> ComponentTypes(const Engine::GameObject& object)
{
    std::vector<std::string> types;
    for (const auto& c : object.Components())
    {
        if (c->As<AnalyticsManager>())
            types.push_back("AnalyticsManager");
        else if (c->As<FirebaseAnalyticsMicrosystem>())
            types.push_back("FirebaseAnalytics");
        else if (c->As<DebugAnalyticsMicrosystem>())
            types.push_back("DebugAnalytics");
        else if (c->As<AdvertisingManager>())
            types.push_back("AdvertisingManager");
        else if (c->As<AdMobAdvertisingMicrosystem>())
            types.push_back("AdMob");
        else if (c->As<DebugAdvertisingMicrosystem>())
            types.push_back("DebugAds");
    }
    return types;
}
} // namespace

TEST(ServicesSetupTest, EachBuildGetsItsProvidersAfterTheManagerInListOrder)
{
    // Each case names the provider list and the labels expected on the two objects. The manager
    // comes first even where the list has several providers, and both orders must match exactly
    // because whole vectors are compared.
    const struct
    {
        ServiceProviderList Providers;
        std::vector<std::string> Analytics;
        std::vector<std::string> Ads;
    } cases[] = {
        {ServiceProviderList::Release(),
         {"AnalyticsManager", "FirebaseAnalytics"},
         {"AdvertisingManager", "AdMob"}},
        {ServiceProviderList::Development(),
         {"AnalyticsManager", "FirebaseAnalytics", "DebugAnalytics"},
         {"AdvertisingManager", "AdMob", "DebugAds"}},
        {ServiceProviderList::Parse("debug"),
         {"AnalyticsManager", "DebugAnalytics"},
         {"AdvertisingManager", "DebugAds"}},
        {ServiceProviderList::Parse(""), {"AnalyticsManager"}, {"AdvertisingManager"}},
    };
    for (const auto& c : cases)
    {
        // A new World for each case gives it its own runtime and scene. The old one is destroyed
        // at the end of the pass, before the next case builds its managers.
        World w;
        // The objects only exist once the build function runs, so the lambda fills these pointers
        // by reference. Load runs the scene load before it returns, which is why they can be
        // dereferenced right after it.
        Engine::GameObject* analytics = nullptr;
        Engine::GameObject* ads = nullptr;
        w.Load(
            [&](Engine::Scene& scene)
            {
                analytics = &scene.CreateObject("Analytics");
                ads = &scene.CreateObject("Ads");
                AddAnalyticsManager(*analytics, c.Providers);
                AddAdvertisingManager(*ads, c.Providers);
            });
        EXPECT_EQ(ComponentTypes(*analytics), c.Analytics);
        EXPECT_EQ(ComponentTypes(*ads), c.Ads);
        EXPECT_NE(AnalyticsManager::Instance(), nullptr);
        EXPECT_NE(AdvertisingManager::Instance(), nullptr);
    }
}

TEST(ServicesSetupTest, TheIdentifiersReachTheServiceProvider)
{
    World w;
    AdMobSettings ids;
    ids.AndroidInterstitialIdentifier = "my-interstitial";
    ids.AndroidBannerIdentifier = "my-banner";
    Engine::GameObject* ads = nullptr;
    w.Load(
        [&](Engine::Scene& scene)
        {
            ads = &scene.CreateObject("Ads");
            AddAdvertisingManager(*ads, ServiceProviderList::Release(), ids);
        });
    const auto* provider = ads->GetComponent<AdMobAdvertisingMicrosystem>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->AndroidInterstitialIdentifier, "my-interstitial");
    EXPECT_EQ(provider->AndroidBannerIdentifier, "my-banner");
    // This field was not set on ids, so it must still equal the value of a default-constructed
    // AdMobSettings. That shows the two overrides leave the other identifiers alone.
    EXPECT_EQ(provider->AndroidRewardedIdentifier, AdMobSettings().AndroidRewardedIdentifier);
}

TEST(ServicesSetupTest, AnUnknownProviderNameIsRefused)
{
    EXPECT_EQ(ServiceProviderList::Parse("service,debug").Providers,
              ServiceProviderList::Development().Providers);
    // One unknown name refuses the whole list, although "service" before it is valid.
    EXPECT_THROW(ServiceProviderList::Parse("service,firebase"), Engine::DataError);
}

TEST(ServicesSetupTest, IdentifierSettingsAreReadOverTheBuiltInValues)
{
    // Only three keys are given. They replace their fields, and a key left out, such as the
    // interstitial one checked below, keeps its built-in value.
    const AdMobSettings read = AdMobSettings::FromJson(
        R"({"Name":"Release","AndroidRewardedIdentifier":"r-1","IOSBannerIdentifier":"b-ios"})", "ads.json");
    EXPECT_EQ(read.Name, "Release");
    EXPECT_EQ(read.AndroidRewardedIdentifier, "r-1");
    EXPECT_EQ(read.IOSBannerIdentifier, "b-ios");
    EXPECT_EQ(read.AndroidInterstitialIdentifier, AdMobSettings().AndroidInterstitialIdentifier);

    // Three ways to fail: valid JSON with the wrong top-level type, an object whose identifier is
    // not a string, and text that does not parse.
    const struct
    {
        const char* Text;
        const char* Reason;
    } bad[] = {
        {"[1]", "not a JSON object"}, {R"({"AndroidBannerIdentifier":5})", "must be text"}, {"{", "JSON"}};
    for (const auto& c : bad)
    {
        try
        {
            AdMobSettings::FromJson(c.Text, "ads.json");
            // Reached only when FromJson accepts the bad text. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.Text;
        }
        catch (const Engine::DataError& e)
        {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" check: the message must begin with the source name passed to FromJson.
            EXPECT_EQ(what.rfind("ads.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.Reason), std::string::npos) << what;
        }
    }
}

namespace
{
// The services as a development build assembles them, against the simulated ad network (no latency) and
// an available remote configuration; levels are played by calling the analytics manager as the match
// controller does.
struct ServicesRunTest : ::testing::Test
{
    World W;
    // Declared before Sink because members are destroyed in reverse order: the lambda in Sink
    // writes to this vector, which must outlive it.
    std::vector<std::string> Trace;
    Engine::Trace::ScopedSink Sink{
        [this](const Engine::Json& r)
        {
            // Each record becomes one short line, for example "analytics 0 level_start" for
            // provider 0 or "ad banner show". Records with another "ev" are dropped, and so are
            // fields not copied here.
            const std::string ev = r["ev"];
            if (ev == "analytics")
                Trace.push_back("analytics " + std::to_string(r["provider"].get<int>()) + " " +
                                r["name"].get<std::string>());
            else if (ev == "ad")
                Trace.push_back("ad " + r["kind"].get<std::string>() + " " + r["action"].get<std::string>());
            else if (ev == "review")
                Trace.push_back("review " + r["action"].get<std::string>());
        }};
    // Shared with the simulated client in Build, so a test can ask it what is on screen.
    std::shared_ptr<Engine::HeadlessAdPresenter> Presenter = std::make_shared<Engine::HeadlessAdPresenter>();

    // Sets the network client before loading the scene, so it is already in place when the
    // advertising components come to life. Tests call this before Play, which dereferences the
    // manager's instance without a check.
    void Build()
    {
        W.Rt.Service<Engine::AdNetworkService>().SetClient(std::make_shared<Engine::SimulatedAdNetworkClient>(
            Engine::AdNetworkSimulation{.Latency = 0.0}, Presenter));
        W.Load(
            [&](Engine::Scene& scene)
            {
                scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
                AddAnalyticsManager(scene.CreateObject("Analytics"), ServiceProviderList::Development());
                AddAdvertisingManager(scene.CreateObject("Ads"), ServiceProviderList::Development());
            });
    }
    // Plays one level: start, the given time in half-second frames, end, then two short frames for
    // what follows the end. Play(3, 20.0) takes 40 frames and ends the level with the id "L3".
    void Play(int level, double seconds)
    {
        AnalyticsManager::Instance()->OnGameplayStarted(level);
        W.StepFor(seconds, 0.5);
        AnalyticsManager::Instance()->OnGameplayEnded(true, level, "L" + std::to_string(level));
        W.Step(2);
    }
    // Compares whole lines, so counting "ad interstitial load" does not pick up "ad interstitial
    // loaded".
    long Count(const std::string& line) const { return std::count(Trace.begin(), Trace.end(), line); }
};
} // namespace

TEST_F(ServicesRunTest, AStartLoadsEveryKindAndShowsTheBanner)
{
    Build();
    W.Step(3);
    // The whole trace is compared, so order matters: the three loads are requested before the
    // first result arrives, even with no latency, and the banner is shown only after it has
    // loaded.
    EXPECT_EQ(Trace, (std::vector<std::string>{"ad interstitial load", "ad rewarded load", "ad banner load",
                                               "ad interstitial loaded", "ad rewarded loaded",
                                               "ad banner loaded", "ad banner show"}));
    EXPECT_TRUE(Presenter->BannerVisible());
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Info),
              (std::vector<std::string>{"Analytics: Initialize()", "ADs debug: Initialized"}));
}

TEST_F(ServicesRunTest, LevelsPlayedReachTheServiceAnalyticsAndTheNetworksInterstitialAfterLevelTwo)
{
    Build();
    W.Step(3);
    // Drops the lines of the start, so the "loaded" count at the end covers only the reload after
    // the interstitial was shown.
    Trace.clear();
    Play(1, 20.0);
    Play(2, 20.0);
    // Two levels took about 40 s, already more than the 27 s cooldown, so it is the level number
    // and not the time that holds the interstitial back.
    EXPECT_EQ(Count("ad interstitial show"), 0);
    Play(3, 20.0);
    EXPECT_EQ(Count("ad interstitial show"), 1) << "60 s have passed, more than the cooldown of 27 s";
    EXPECT_EQ(Count("ad interstitial closed"), 1);
    // The 0 in these lines is the provider number, so a report traced under another number does
    // not add to the counts.
    EXPECT_EQ(Count("analytics 0 kvad_impression"), 1);
    EXPECT_EQ(Count("analytics 0 kvad_impressions_1"), 1);
    EXPECT_EQ(Count("analytics 0 level_start"), 3);
    EXPECT_EQ(Count("analytics 0 post_score"), 3);
    EXPECT_EQ(Count("analytics 0 kv_level1"), 1);
    Play(4, 10.0);
    EXPECT_EQ(Count("ad interstitial show"), 1) << "10 s after the return";
    W.StepFor(3.0);
    EXPECT_EQ(Count("ad interstitial loaded"), 1) << "the next interstitial, 3 s after the close";
}

TEST_F(ServicesRunTest, TheRatingLevelOpensTheReviewDialogOnce)
{
    Build();
    W.Step(3);
    // The level is past two and lasts longer than the 27 s cooldown, so an interstitial would
    // otherwise be due. The zero count below shows that the review takes its place.
    Play(7, 50.0); // "level_to_rate" is 7 by the registered default
    W.Step(30);
    EXPECT_EQ(Count("review request"), 1);
    EXPECT_EQ(Count("review launch"), 1);
    EXPECT_EQ(Count("review done"), 1);
    EXPECT_EQ(Count("ad interstitial show"), 0);
    EXPECT_EQ(W.Rt.Prefs().GetInt("app_rated"), 1);
    // The trace is not cleared, so the counts run over both plays: a request count still at 1
    // means the second play asked for nothing.
    Play(7, 50.0);
    W.Step(30);
    EXPECT_EQ(Count("review request"), 1);
    EXPECT_EQ(Count("ad interstitial show"), 0) << "a declined prompt offers no interstitial either";
}
