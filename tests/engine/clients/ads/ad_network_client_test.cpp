// The simulated and the scripted ad network: loads, fill and failures, shows through a presenter, the
// banner, stale answers, the trace, and the settings text of the headless runner.
#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/ad_network_simulation.h"
#include "engine/clients/ads/headless_ad_presenter.h"
#include "engine/clients/ads/scripted_ad_network_client.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/storage/json.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Writes every event of an object into one list, as "kind:event".
struct EventLog
{
    std::vector<std::string> Lines;
    // The handlers keep a pointer to this log, so it has to stay in place while the ad can still
    // raise events. The kind is copied into each of them because the local string is gone when
    // they run.
    void Watch(AdObject& ad)
    {
        const std::string kind = AdKindName(ad.Kind());
        ad.Loaded.Add([this, kind] { Lines.push_back(kind + ":loaded"); });
        ad.FailedToLoad.Add([this, kind](const AdError& e)
                            { Lines.push_back(kind + ":failed " + e.Message); });
        ad.Opening.Add([this, kind] { Lines.push_back(kind + ":opening"); });
        ad.Started.Add([this, kind] { Lines.push_back(kind + ":started"); });
        ad.Rewarded.Add([this, kind](const AdReward&) { Lines.push_back(kind + ":rewarded"); });
        ad.Closed.Add([this, kind] { Lines.push_back(kind + ":closed"); });
        ad.LeavingApplication.Add([this, kind] { Lines.push_back(kind + ":left"); });
    }
};

struct SimulatedAdNetworkTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<HeadlessAdPresenter> Presenter = std::make_shared<HeadlessAdPresenter>();
    std::shared_ptr<SimulatedAdNetworkClient> Client;
    EventLog Log;

    // Each test calls this first with its own settings. Registering the client with the service
    // connects it to the runtime, whose steps then bring the answers.
    void Use(AdNetworkSimulation sim)
    {
        Client = std::make_shared<SimulatedAdNetworkClient>(sim, Presenter);
        Rt.Service<AdNetworkService>().SetClient(Client);
    }
    void StepFor(double seconds, double dt = 0.1)
    {
        // The small margin stops rounding from adding a step: ten additions of 0.1 give slightly
        // less than 1, which a plain comparison would take as time still to run.
        for (double t = 0; t < seconds - 1e-9; t += dt)
            Rt.Step(dt);
    }
};

// Fill outcomes of n loads of fresh interstitials, as a string of 1 (filled) and 0.
std::string FillPattern(std::uint64_t seed, int n)
{
    // A new runtime and client per call start the random sequence from the seed again, so patterns
    // can be compared between calls.
    Runtime rt;
    auto client = std::make_shared<SimulatedAdNetworkClient>(
        AdNetworkSimulation{.FillRate = 0.5, .Latency = 0.0, .Seed = seed});
    rt.Service<AdNetworkService>().SetClient(client);
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < n; ++i)
    {
        // The ads are kept until their answers have arrived and been read.
        ads.push_back(client->CreateInterstitial("unit"));
        ads.back()->Load(client->BuildRequest());
    }
    // With no latency a single step answers all the loads.
    rt.Step(0.1);
    std::string pattern;
    for (auto& ad : ads)
        pattern += ad->IsLoaded() ? '1' : '0';
    return pattern;
}
} // namespace

TEST_F(SimulatedAdNetworkTest, InitialisationCompletesOnALaterFrameOnTheMainThread)
{
    Use({.InitializationLatency = 0.5});
    bool done = false;
    bool onMain = false;
    Client->Initialize(
        [&](const AdInitializationStatus&)
        {
            done = true;
            // Records the thread inside the callback, the only place where it matters.
            onMain = Rt.MainThread().IsMainThread();
        });
    Client->InitializeMediationAdapter();
    EXPECT_FALSE(done);
    // The mediation adapter is ready at once, unlike the initialisation above, which waits for its
    // latency.
    EXPECT_TRUE(Client->IsMediationInitialized());
    StepFor(0.4);
    EXPECT_FALSE(done);
    // 0.4 s plus 0.1 s reach the latency of 0.5 s.
    StepFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(Client->IsInitialized());
}

TEST_F(SimulatedAdNetworkTest, ALoadIsAnsweredAfterTheLatencyOnTheUnscaledClock)
{
    Use({.Latency = 1.0});
    Rt.GetTime().TimeScale = 0.0f; // the network does not follow the game's time scale
    auto ad = Client->CreateInterstitial("unit");
    Log.Watch(*ad);
    ad->Load(Client->BuildRequest());
    EXPECT_EQ(ad->GetState(), AdObject::State::Loading);
    // One step short of the latency, to show that the answer does not come early.
    StepFor(0.9);
    EXPECT_TRUE(Log.Lines.empty());
    StepFor(0.1);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"interstitial:loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, TheFirstFailuresFailThenTheFillRateDecides)
{
    // The failures come first whatever the fill rate; with a rate of 1 the third load is then
    // certain to be filled.
    Use({.FillRate = 1.0, .Latency = 0.0, .Failures = 2});
    auto ad = Client->CreateInterstitial("unit");
    Log.Watch(*ad);
    for (int i = 0; i < 3; ++i)
    {
        ad->Load(Client->BuildRequest());
        Rt.Step(0.1);
    }
    EXPECT_EQ(Log.Lines,
              (std::vector<std::string>{"interstitial:failed Network error",
                                        "interstitial:failed Network error", "interstitial:loaded"}));
    // A failure is an answer too, so the three answered loads include the two failed ones.
    EXPECT_EQ(Client->LoadsAnswered(), 3);
    EXPECT_EQ(Client->LoadsFailed(), 2);
}

TEST(SimulatedAdNetworkSeedTest, TheSameSeedGivesTheSameFillAndTheRateIsRoughlyKept)
{
    const std::string a = FillPattern(7, 200);
    EXPECT_EQ(a, FillPattern(7, 200));
    EXPECT_NE(a, FillPattern(8, 200));
    const auto filled = std::count(a.begin(), a.end(), '1');
    // At a rate of 0.5 about 100 of 200 loads are filled. The bounds lie more than four standard
    // deviations (about 7 each) away, and the fixed seed makes the count repeatable.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    // The first outcome does not depend on how many loads follow it.
    EXPECT_EQ(FillPattern(7, 1).front(), a.front());
}

TEST_F(SimulatedAdNetworkTest, NoFillAtARateOfZero)
{
    Use({.FillRate = 0.0, .Latency = 0.0});
    auto ad = Client->CreateInterstitial("unit");
    Log.Watch(*ad);
    ad->Load(Client->BuildRequest());
    Rt.Step(0.1);
    // A load refused by the fill rate says "No fill", while the forced failures say "Network
    // error", so the log tells them apart.
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"interstitial:failed No fill"}));
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialShownIsOpenedAndClosedByAPresenterThatClosesAtOnce)
{
    Use({.Latency = 0.0});
    auto ad = Client->CreateInterstitial("unit");
    Log.Watch(*ad);
    ad->Load(Client->BuildRequest());
    Rt.Step(0.1);
    ad->Show();
    // The presenter is called within Show, but its answers are held back until the next step. Game
    // code therefore gets no event while it is still inside its own call to Show.
    EXPECT_EQ(Presenter->InterstitialsPresented(), 1);
    EXPECT_EQ(Log.Lines.size(), 1u) << "nothing is answered inside Show";
    Rt.Step(0.1);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"interstitial:loaded", "interstitial:opening",
                                                   "interstitial:closed"}));
    EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is used up";
    ad->Show();
    // The second Show has no loaded ad behind it and never reaches the presenter.
    EXPECT_EQ(Presenter->InterstitialsPresented(), 1);
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoEarnsItsRewardBeforeItClosesAfterThePresentersTime)
{
    // Keeps the video open for two seconds, long enough to look at the events before the end.
    Presenter->CloseAfter = 2.0;
    Use({.Latency = 0.0});
    auto video = Client->RewardedVideo();
    EXPECT_EQ(video, Client->RewardedVideo()) << "one shared object";
    Log.Watch(*video);
    // The ad unit is passed with each load because the video object is shared and not created for
    // one unit.
    video->Load(Client->BuildRequest(), "rewarded-unit");
    Rt.Step(0.1);
    EXPECT_EQ(video->AdUnitId(), "rewarded-unit");
    video->Show();
    StepFor(1.0);
    EXPECT_EQ(Log.Lines,
              (std::vector<std::string>{"rewarded:loaded", "rewarded:opening", "rewarded:started"}));
    // The total of 2.1 s passes the closing time. The reward comes before the close, so a game
    // that handles the close already knows whether one was earned.
    StepFor(1.1);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"rewarded:loaded", "rewarded:opening", "rewarded:started",
                                                   "rewarded:rewarded", "rewarded:closed"}));
}

TEST_F(SimulatedAdNetworkTest, PresenterAnswersCountOnceAndNotAfterTheClientIsGone)
{
    // Presents nothing and answers nothing by itself; it only keeps the last presentation. The
    // test can then call its functions whenever it likes: twice in a row, or after the client is
    // gone.
    struct Keeper : IAdPresenter
    {
        AdPresentation Last;
        void PresentInterstitial(const AdPresentation& p) override { Last = p; }
        void PresentRewardedVideo(const AdPresentation& p) override { Last = p; }
        void ShowBanner(const AdPresentation&, AdSize, AdPosition) override {}
        void HideBanner(const std::string&) override {}
    };
    auto keeper = std::make_shared<Keeper>();
    Client = std::make_shared<SimulatedAdNetworkClient>(AdNetworkSimulation{.Latency = 0.0}, keeper);
    Rt.Service<AdNetworkService>().SetClient(Client);
    auto video = Client->RewardedVideo();
    Log.Watch(*video);
    video->Load(Client->BuildRequest(), "r");
    Rt.Step(0.1);
    video->Show();
    // Reward and close are each reported twice for one show, and the client must pass on only the
    // first of each.
    keeper->Last.EarnReward();
    keeper->Last.EarnReward();
    keeper->Last.Close();
    keeper->Last.Close();
    Rt.Step(0.1);
    EXPECT_EQ(std::count(Log.Lines.begin(), Log.Lines.end(), "rewarded:rewarded"), 1);
    EXPECT_EQ(std::count(Log.Lines.begin(), Log.Lines.end(), "rewarded:closed"), 1);

    // A second full round is needed, because the first presentation has already been closed and
    // its answers used up.
    video->Load(Client->BuildRequest(), "r");
    Rt.Step(0.1);
    video->Show();
    // A copy with its callbacks, so that the late answer does not depend on what the keeper holds.
    const AdPresentation late = keeper->Last;
    // Has to be created while there still is a client; it is used below to see what an orphaned ad
    // does.
    auto spare = Client->CreateInterstitial("spare");
    Rt.Service<AdNetworkService>().SetClient(nullptr);
    // The service and the fixture each hold the client, so both must let go before it is
    // destroyed. The ad objects live on, held by the test.
    Client.reset();
    late.Close(); // the client is gone: nothing to deliver to, and no crash
    Rt.Step(0.1);
    EXPECT_EQ(std::count(Log.Lines.begin(), Log.Lines.end(), "rewarded:closed"), 1);
    // An empty request is built by hand, since there is no client left to ask for one.
    spare->Load(AdRequest{});
    EXPECT_EQ(spare->GetState(), AdObject::State::Idle) << "an object without its client does nothing";
    // A refused load is not counted as a load.
    EXPECT_EQ(spare->LoadCount(), 0);
}

TEST_F(SimulatedAdNetworkTest, ABannerIsShownWhenLoadedHiddenOnFailureAndByTheGame)
{
    Use({.FillRate = 1.0, .Latency = 0.0, .Failures = 0});
    auto banner = Client->CreateBanner("banner-unit", AdSize::Standard(), AdPosition::Bottom);
    banner->Load(Client->BuildRequest());
    EXPECT_FALSE(Presenter->BannerVisible());
    Rt.Step(0.1);
    // The banner appears once its load is answered, with no call to Show.
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(Presenter->VisibleBanner(), "banner-unit");

    banner->Hide();
    EXPECT_FALSE(Presenter->BannerVisible());
    banner->Load(Client->BuildRequest());
    Rt.Step(0.1);
    // Hide is remembered as the game's wish and outlasts the reload; only Show takes it back.
    EXPECT_FALSE(banner->IsVisible()) << "a reload does not undo the game's Hide";
    // The reload did succeed, so the banner can appear at once, without another load or step.
    banner->Show();
    EXPECT_TRUE(Presenter->BannerVisible());
    banner->Destroy();
    EXPECT_FALSE(Presenter->BannerVisible());
}

TEST_F(SimulatedAdNetworkTest, AnAnswerToAReplacedLoadOrADestroyedObjectRaisesNothing)
{
    Use({.Latency = 1.0});
    auto ad = Client->CreateInterstitial("unit");
    Log.Watch(*ad);
    ad->Load(Client->BuildRequest());
    StepFor(0.5);
    ad->Load(Client->BuildRequest()); // the first answer is now stale
    // At 1.1 s the first load's answer would have been due at 1.0 s, but the second load replaced
    // it and is due at 1.5 s, so the log is still empty.
    StepFor(0.6);
    EXPECT_TRUE(Log.Lines.empty());
    StepFor(0.5);
    // One line only: the replaced load stays silent even after the newer one is answered.
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"interstitial:loaded"}));

    auto other = Client->CreateInterstitial("unit");
    Log.Watch(*other);
    other->Load(Client->BuildRequest());
    // Destroyed while its answer is still on the way; the 1.5 s below run past the latency to give
    // that answer its chance to arrive.
    other->Destroy();
    StepFor(1.5);
    EXPECT_EQ(Log.Lines.size(), 1u);
    EXPECT_EQ(other->GetState(), AdObject::State::Destroyed);
}

TEST_F(SimulatedAdNetworkTest, EachStepGoesIntoTheTrace)
{
    std::vector<std::string> trace;
    Trace::ScopedSink sink(
        [&](const Json& r)
        {
            // Other parts of the engine write to the same trace, and the fields read below belong
            // to ad records, so the event name is checked first.
            if (r["ev"] == "ad")
                trace.push_back(r["kind"].get<std::string>() + ":" + r["action"].get<std::string>());
        });
    Use({.Latency = 0.0, .Failures = 1});
    auto ad = Client->CreateInterstitial("unit");
    ad->Load(Client->BuildRequest());
    Rt.Step(0.1);
    ad->Load(Client->BuildRequest());
    Rt.Step(0.1);
    ad->Show();
    Rt.Step(0.1);
    auto banner = Client->CreateBanner("b", AdSize::Standard(), AdPosition::Bottom);
    banner->Load(Client->BuildRequest());
    Rt.Step(0.1);
    // The banner's show is traced although the test never calls Show on it, since loading brings
    // it up. The interstitial's opening gets no record of its own.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"interstitial:load", "interstitial:failed", "interstitial:load",
                                        "interstitial:loaded", "interstitial:show", "interstitial:closed",
                                        "banner:load", "banner:loaded", "banner:show"}));
}

TEST(ScriptedAdNetworkTest, AnswersOnlyWhenTheTestSaysSo)
{
    Runtime rt;
    // This client is not registered with the runtime's service; its answers come straight from the
    // calls below, so no step is needed between them.
    auto client = std::make_shared<ScriptedAdNetworkClient>();
    int initialised = 0;
    client->Initialize([&](const AdInitializationStatus&) { ++initialised; });
    EXPECT_EQ(initialised, 0);
    client->CompleteInitialization();
    // The callback is used up by the first call, so the second one must not run it again.
    client->CompleteInitialization();
    EXPECT_EQ(initialised, 1);

    EventLog log;
    auto ad = client->CreateInterstitial("i");
    log.Watch(*ad);
    ad->Load(client->BuildRequest());
    rt.Step(1.0);
    EXPECT_TRUE(log.Lines.empty());
    // Returns the number of loads it answered. None is left waiting afterwards, so the same call
    // then gives 0.
    EXPECT_EQ(client->FailPendingLoads(AdKind::Interstitial), 1);
    EXPECT_EQ(client->FailPendingLoads(AdKind::Interstitial), 0);
    ad->Load(client->BuildRequest());
    EXPECT_EQ(client->CompletePendingLoads(AdKind::Interstitial), 1);
    // Show is only counted here. It raises no opening event by itself, which is why the log below
    // goes from loaded straight to left.
    ad->Show();
    EXPECT_EQ(client->ShowCount(AdKind::Interstitial), 1);
    client->LeaveApplicationFrom(ad);
    client->CloseShow(ad);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"interstitial:failed No fill", "interstitial:loaded",
                                                   "interstitial:left", "interstitial:closed"}));
    // Counts requests, not successes: the failed load and the completed one.
    EXPECT_EQ(client->LoadCount(AdKind::Interstitial), 2);
    EXPECT_EQ(client->Latest(AdKind::Interstitial), ad);
}

TEST(AdNetworkSimulationTest, ParsesTheRunnersSettings)
{
    const AdNetworkSimulation sim = AdNetworkSimulation::Parse("fill=0.25,latency=1.5,fail=3");
    EXPECT_DOUBLE_EQ(sim.FillRate, 0.25);
    EXPECT_DOUBLE_EQ(sim.Latency, 1.5);
    EXPECT_EQ(sim.Failures, 3);
    // A key that is not named keeps its default, so a settings text needs to list only what
    // differs.
    EXPECT_EQ(sim.Seed, AdNetworkSimulation{}.Seed);
    const AdNetworkSimulation other = AdNetworkSimulation::Parse("seed=42,init=0.5");
    EXPECT_EQ(other.Seed, 42u);
    EXPECT_DOUBLE_EQ(other.InitializationLatency, 0.5);
    EXPECT_DOUBLE_EQ(other.FillRate, 1.0);
}

TEST(AdNetworkSimulationTest, RejectsBadSettingsWithTheReason)
{
    // Reason is a fragment of the expected message, so the wording around it may change. The rows
    // cover values out of range, text that is not a number, a fraction where a count is needed, an
    // unknown key and a key without a value.
    const struct
    {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"fill=1.5", "between 0 and 1"}, {"fill=-0.1", "between 0 and 1"},
        {"latency=-1", "negative"},      {"latency=nan", "number"},
        {"fail=-2", "whole number"},     {"fail=2.5", "whole number"},
        {"speed=3", "unknown"},          {"fill", "key=value"},
        {"latency=1s", "number"},
    };
    for (const auto& c : cases)
    {
        try
        {
            // Has to throw; reaching the next line means that the bad text was accepted.
            AdNetworkSimulation::Parse(c.Text);
            ADD_FAILURE() << c.Text << " was accepted";
        }
        catch (const DataError& e)
        {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix: the message has to name the option it is about.
            EXPECT_EQ(what.rfind("--ads: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.Reason), std::string::npos) << c.Text << ": " << what;
        }
    }
}
