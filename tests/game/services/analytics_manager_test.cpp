// AnalyticsManager: finding and initialising its providers, the fan-out and its warnings, level timing,
// the "kv_level" milestones, resume reports, and the end-of-level choice between rating and advertising.
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/scripted_review_client.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/services/advertising_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/firebase_remote_config_manager.h"
#include "game/services/rate_us_controller.h"
#include "services_test_support.h"

#include <gtest/gtest.h>

using namespace ServicesTest;

namespace
{
// The fixture records what reaches two analytics providers behind one manager. Build stops before
// the first frame, when the manager has no providers yet; BuildAndStart runs that frame and clears
// the journal, so a test then sees just the calls it caused.
struct AnalyticsManagerTest : ::testing::Test
{
    World W;
    std::vector<std::string> Journal;
    AnalyticsManager* Manager = nullptr;
    RecordingAnalyticsProvider* First = nullptr;
    RecordingAnalyticsProvider* Second = nullptr;

    // The manager and two providers on one object; the first frame has not run yet.
    void Build()
    {
        W.Load(
            [this](Engine::Scene& scene)
            {
                Engine::GameObject& object = scene.CreateObject("Analytics");
                Manager = &object.AddComponent<AnalyticsManager>();
                First = &object.AddComponent<RecordingAnalyticsProvider>();
                Second = &object.AddComponent<RecordingAnalyticsProvider>();
                // One journal for both, so the order of calls across providers can be checked. The
                // tags "a" and "b" tell them apart.
                First->Journal = Second->Journal = &Journal;
                First->Tag = "a";
                Second->Tag = "b";
            });
    }
    void BuildAndStart()
    {
        Build();
        W.Step();
        // Drops the two Initialize lines written during the first frame.
        Journal.clear();
    }
};
} // namespace

TEST_F(AnalyticsManagerTest, FindsItsProvidersOnTheFirstFrameAndInitialisesThemInOrder)
{
    Build();
    // The instance is set as soon as the scene is loaded, a frame before the providers are found.
    EXPECT_EQ(AnalyticsManager::Instance(), Manager);
    Manager->ReportLevelStarted(1); // before the first frame: dropped
    EXPECT_TRUE(Journal.empty());
    W.Step();
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:Initialize()", "b:Initialize()"}));
}

TEST_F(AnalyticsManagerTest, AProviderThatThrowsIsWarnedAboutWithItsIndexAndTheNextStillReports)
{
    BuildAndStart();
    // The scripted provider writes its journal line and then throws, which is why
    // "a:LevelStarted(4)" still appears below.
    First->Throws = {"LevelStarted"};
    Manager->OnGameplayStarted(4);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:LevelStarted(4)", "b:LevelStarted(4)"}));
    // The index counts from 0 in component order. The exception is caught for each provider
    // separately, so the second one gets its report.
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Could not report LevelStarted for provider 0"}));
}

TEST_F(AnalyticsManagerTest, EachReportHasItsOwnWarningText)
{
    BuildAndStart();
    // The second provider throws here, so that the index in the warnings is 1.
    Second->Throws = {"AppStarted", "LevelStarted", "LevelEnded", "LevelRated", "CustomEvent"};
    Manager->ReportAppStarted();
    Manager->ReportLevelStarted(2);
    // Level 2 is not a milestone, so this adds a single call and a single warning.
    Manager->ReportGameplayEnded(2, 0, 1, "L");
    Manager->ReportLevelRated("me", "L", 5, 9);
    Manager->ReportCustomEvent("e");
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Warning), (std::vector<std::string>{
                                                        "Could not report AppStarted for provider 1",
                                                        "Could not report LevelStarted for provider 1",
                                                        "Could not report LevelEnded for provider 1",
                                                        "Could not report EvaluateLevel for provider 1",
                                                        "Could not report CustomEvent for provider 1",
                                                    }));
}

TEST_F(AnalyticsManagerTest, NotReadyIsSkippedSilentlyAndAFailingReadyQuestionIsWarned)
{
    BuildAndStart();
    // The two refusals differ: an answer of "not ready" is an ordinary state and gives no warning,
    // while an exception from the question is warned about under the name of the report being
    // sent.
    First->Ready = false;
    Second->ThrowOnIsReady = true;
    Manager->ReportLevelStarted(3);
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Could not report LevelStarted for provider 1"}));
}

TEST_F(AnalyticsManagerTest, LevelTimeIsRoundedHalfUpToWholeSeconds)
{
    const struct
    {
        // Frames times Dt is the elapsed time: 31 x 0.4 = 12.4 gives 12 and 25 x 0.5 = 12.5 gives
        // 13. Rounding halves to the even number would turn 12.5 into 12 and 0.5 into 0, so those
        // two cases pin the rule down.
        double Dt;
        int Frames;
        int Seconds;
    } cases[] = {{0.4, 31, 12}, {0.5, 25, 13}, {0.25, 2, 1}, {0.25, 1, 0}, {0.1, 24, 2}, {0.1, 26, 3}};
    BuildAndStart();
    int level = 1;
    for (const auto& c : cases)
    {
        // A new number for each case, because starting the same level again would keep the old
        // clock. The levels run from 2 to 7, so no milestone event gets in the way.
        ++level;
        Manager->OnGameplayStarted(level);
        W.Step(c.Frames, c.Dt);
        // Removes the LevelStarted lines, so that the first line left is the end report.
        Journal.clear();
        Manager->OnGameplayEnded(true, level, "Level" + std::to_string(level));
        const std::string expected = "a:LevelEnded(" + std::to_string(level) + ",1000000," +
                                     std::to_string(c.Seconds) + ",Level" + std::to_string(level) + ")";
        ASSERT_FALSE(Journal.empty());
        EXPECT_EQ(Journal.front(), expected) << c.Frames << " x " << c.Dt;
    }
}

TEST_F(AnalyticsManagerTest, FirstLevelWonAfterTwelvePointFourSeconds)
{
    BuildAndStart();
    Manager->OnGameplayStarted(1);
    W.Step(31, 0.4);
    Journal.clear();
    Manager->OnGameplayEnded(true, 1, "First");
    // A provider gets its end report and its milestone together before the next provider is
    // called, so the order is a, a, b, b.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"a:LevelEnded(1,1000000,12,First)", "a:CustomEvent(kv_level1)",
                                        "b:LevelEnded(1,1000000,12,First)", "b:CustomEvent(kv_level1)"}));
}

TEST_F(AnalyticsManagerTest, MilestonesFollowTheLevelEndedReportOfLevelOneAndEachTenUpToAHundred)
{
    BuildAndStart();
    // With the second provider silent, the journal holds the first one's lines alone and the
    // expected lists stay short.
    Second->Ready = false;
    const struct
    {
        int Level;
        // Here 100 is still a milestone, while 110 and 200 are multiples of ten beyond the range.
        bool Milestone;
    } cases[] = {{1, true},  {2, false},  {9, false},  {10, true},   {20, true},  {21, false},
                 {90, true}, {99, false}, {100, true}, {110, false}, {200, false}};
    for (const auto& c : cases)
    {
        Journal.clear();
        // This call takes the level and the time as arguments, so no level has to be started
        // first.
        Manager->ReportGameplayEnded(c.Level, 0, 5, "x");
        std::vector<std::string> expected{"a:LevelEnded(" + std::to_string(c.Level) + ",0,5,x)"};
        if (c.Milestone)
            expected.push_back("a:CustomEvent(kv_level" + std::to_string(c.Level) + ")");
        EXPECT_EQ(Journal, expected) << "level " << c.Level;
    }
}

TEST_F(AnalyticsManagerTest, AFailingMilestoneIsWarnedAsALevelEndedFailure)
{
    BuildAndStart();
    // Just the milestone throws; the LevelEnded call before it succeeds. The warning still names
    // LevelEnded, because the milestone is sent as part of that report.
    First->Throws = {"CustomEvent"};
    Manager->ReportGameplayEnded(10, 0, 1, "x");
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Could not report LevelEnded for provider 0"}));
    EXPECT_EQ(Journal.back(), "b:CustomEvent(kv_level10)");
}

TEST_F(AnalyticsManagerTest, StartingTheSameLevelAgainKeepsTheClock)
{
    BuildAndStart();
    Manager->OnGameplayStarted(5);
    W.Step(10, 0.5);
    // The start is reported a second time, but the clock runs on from the first one. Two stretches
    // of 10 x 0.5 s therefore give 10 s, where a restart would give 5.
    Manager->OnGameplayStarted(5);
    W.Step(10, 0.5);
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "a:LevelStarted(5)"), 2);
    Journal.clear();
    Manager->OnGameplayEnded(true, 5, "L5");
    EXPECT_EQ(Journal.front(), "a:LevelEnded(5,1000000,10,L5)");

    Manager->OnGameplayStarted(6); // another number restarts it
    W.Step(2, 0.5);
    Journal.clear();
    Manager->OnGameplayEnded(true, 6, "L6");
    EXPECT_EQ(Journal.front(), "a:LevelEnded(6,1000000,1,L6)");
}

TEST_F(AnalyticsManagerTest, AnEndForAnotherLevelSendsNothingAndOffersNothing)
{
    World& w = W;
    std::vector<std::string> journal;
    ScriptedAdvertisingProvider* ads = nullptr;
    w.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& object = scene.CreateObject("Services");
            Manager = &object.AddComponent<AnalyticsManager>();
            First = &object.AddComponent<RecordingAnalyticsProvider>();
            First->Journal = &journal;
            Engine::GameObject& adObject = scene.CreateObject("Ads");
            adObject.AddComponent<AdvertisingManager>();
            ads = &adObject.AddComponent<ScriptedAdvertisingProvider>();
        });
    // Past the cooldown, so an interstitial that stays away can be put down to the wrong level
    // number.
    w.StepFor(100.0, 1.0);
    Manager->OnGameplayStarted(8);
    journal.clear();
    // Level 8 is running, so an end for level 9 is ignored as a whole: no report and no offer.
    Manager->OnGameplayEnded(true, 9, "L9");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ads->InterstitialsShown, 0);
    // The ignored call has not disturbed the running level, which can still be ended properly. No
    // frame has passed since its start, hence 0 seconds.
    Manager->OnGameplayEnded(true, 8, "L8");
    EXPECT_EQ(journal.front(), "p:LevelEnded(8,1000000,0,L8)");
    EXPECT_EQ(ads->InterstitialsShown, 1) << "without a remote configuration manager every end goes to ads";
}

TEST_F(AnalyticsManagerTest, ResumeReportsAppStartedOnlyOnceTheProvidersExist)
{
    Build();
    // A pause and resume before the providers exist is dropped, not saved for later, as the check
    // after the next step shows.
    W.Rt.SetApplicationPaused(true);
    W.Rt.SetApplicationPaused(false); // before the first frame: no report
    W.Step();
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "a:AppStarted()"), 0);
    W.Rt.SetApplicationPaused(true);
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "a:AppStarted()"), 0) << "a pause reports nothing";
    // Two resumes follow the first frame, here and two lines below, and each one gives one report.
    W.Rt.SetApplicationPaused(false);
    W.Rt.SetApplicationPaused(true);
    W.Rt.SetApplicationPaused(false);
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "a:AppStarted()"), 2);
}

TEST_F(AnalyticsManagerTest, AppStartedBeforeTheFirstFrameWaitsForALaterFrame)
{
    Build();
    Manager->ReportAppStarted();
    // Unlike the app start, a custom event sent this early is lost.
    Manager->ReportCustomEvent("dropped");
    W.Step(); // providers found and initialised; the queue runs in this frame's Update
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:Initialize()", "b:Initialize()", "a:AppStarted()",
                                                 "b:AppStarted()"}));
    // Four lines are two Initialize and two AppStarted. A queue that was not emptied would send
    // the app start again in this frame.
    W.Step();
    EXPECT_EQ(Journal.size(), 4u) << "the queue is emptied after its pass";
}

TEST_F(AnalyticsManagerTest, ASecondManagerRemovesItsOwnObject)
{
    BuildAndStart();
    Engine::GameObject& other = W.Rt.CreateObject("Copy");
    other.AddComponent<AnalyticsManager>();
    const Engine::Handle<Engine::GameObject> copy(&other);
    // The newcomer gives up its object while it is being added, before any frame has run.
    EXPECT_FALSE(copy.IsAlive());
    W.Step();
    EXPECT_EQ(AnalyticsManager::Instance(), Manager);
}

TEST(AnalyticsManagerLifetimeTest, NoInstanceIsLeftOnceItsRuntimeIsGone)
{
    {
        // The runtime lives in this inner scope, so leaving it destroys the manager. The static
        // instance has to be cleared then, or it would point at a destroyed object.
        World w;
        w.Load([](Engine::Scene& scene)
               { scene.CreateObject("Analytics").AddComponent<AnalyticsManager>(); });
        w.Step();
        ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    }
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
}

namespace
{
// A full set: remote configuration (served from memory), analytics with one recording provider, and an
// advertising manager with a scripted provider; the review client is scripted.
struct LevelEndChoiceTest : ::testing::Test
{
    World W;
    std::vector<std::string> Journal;
    AnalyticsManager* Manager = nullptr;
    ScriptedAdvertisingProvider* Ads = nullptr;
    // Created with the fixture and handed to the review service in Build, so a test can count the
    // prompts that were requested.
    std::shared_ptr<Engine::ScriptedReviewClient> Review = std::make_shared<Engine::ScriptedReviewClient>();

    void Build(Engine::Json remoteValues, bool withRemote = true)
    {
        // Both services are set up before the scene loads, so the managers meet them from their
        // first frame on.
        W.Rt.Service<Engine::RemoteConfigService>().UseMemory(std::move(remoteValues));
        W.Rt.Service<Engine::ReviewService>().SetClient(Review);
        W.Load(
            [&](Engine::Scene& scene)
            {
                if (withRemote)
                    scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
                Engine::GameObject& object = scene.CreateObject("Analytics");
                Manager = &object.AddComponent<AnalyticsManager>();
                object.AddComponent<RecordingAnalyticsProvider>().Journal = &Journal;
                Engine::GameObject& adObject = scene.CreateObject("Ads");
                adObject.AddComponent<AdvertisingManager>();
                Ads = &adObject.AddComponent<ScriptedAdvertisingProvider>();
            });
        W.StepFor(100.0, 1.0); // past any cooldown; the first fetch is done
        if (withRemote)
        {
            // The rating level comes from the fetched configuration, so a fetch that had not
            // finished would make the tests below meaningless.
            ASSERT_TRUE(FirebaseRemoteConfigManager::Instance()->IsInitialized());
        }
    }
    void Win(int level)
    {
        // The end counts only for the level that was started last, so both calls are needed. They
        // share a frame, which is why the reports show 0 seconds.
        Manager->OnGameplayStarted(level);
        Manager->OnGameplayEnded(true, level, "L" + std::to_string(level));
    }
};
} // namespace

TEST_F(LevelEndChoiceTest, TheRatingLevelOpensThePromptAndOffersNoInterstitial)
{
    Build(Engine::Json::object()); // the registered default: level 7
    Win(6);
    EXPECT_EQ(Ads->InterstitialsShown, 1);
    // The return restarts the cooldown and the following 100 s let it run out. The missing
    // interstitial at level 7 is then due to the rating choice and not to the timing.
    Ads->PendingReturn();
    W.StepFor(100.0, 1.0);
    Win(7);
    EXPECT_EQ(Review->Requests().size(), 1u);
    EXPECT_EQ(Ads->InterstitialsShown, 1);
    EXPECT_EQ(Journal.back(), "p:LevelEnded(7,1000000,0,L7)") << "the level end is still reported";
}

TEST_F(LevelEndChoiceTest, ARemoteRatingLevelIsUsedAndADeclinedPromptStillOffersNoInterstitial)
{
    Build({{"level_to_rate", 4}});
    // Marks the app as rated already, so the controller will decline to open the prompt.
    W.Rt.Prefs().SetInt(RateUsController::AppRatedKey, 1);
    Win(4);
    EXPECT_TRUE(Review->Requests().empty()) << "rated before";
    // The choice is made by level number alone. A prompt that does not open is not replaced by an
    // interstitial.
    EXPECT_EQ(Ads->InterstitialsShown, 0);
    // With the remote value in force, the default level 7 is an ordinary level again and goes to
    // advertising.
    Win(7);
    EXPECT_EQ(Ads->InterstitialsShown, 1);
}

TEST_F(LevelEndChoiceTest, WithoutTheServiceThePromptComesAtLevelTwenty)
{
    // With the service out of reach the rating level is 20, not the registered default of 7, so
    // both levels are tried.
    W.Rt.Service<Engine::RemoteConfigService>().UseUnavailable();
    W.Rt.Service<Engine::ReviewService>().SetClient(Review);
    W.Load(
        [&](Engine::Scene& scene)
        {
            scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
            Engine::GameObject& object = scene.CreateObject("Analytics");
            Manager = &object.AddComponent<AnalyticsManager>();
        });
    // Gives the failed fetch time to settle, so that the fallback level is in force before the
    // first win.
    W.StepFor(5.0, 1.0);
    Win(7);
    EXPECT_TRUE(Review->Requests().empty());
    Win(20);
    EXPECT_EQ(Review->Requests().size(), 1u);
}
