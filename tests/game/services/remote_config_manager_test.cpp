// The remote configuration manager: fallbacks against registered defaults, the call order on the client,
// the loading task, the fetch cycle, and which thread its reactions run on.
#include "app/native/remote_config_file_client.h"
#include "engine/clients/remote_config/remote_config_memory_client.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/storage/json.h"
#include "game/loading/loading_scene_controller.h"
#include "game/loading/loading_screen.h"
#include "game/services/firebase_remote_config_manager.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Engine::RemoteConfigDependencyStatus;
using Engine::RemoteConfigFetchStatus;

// Passes every call on to an in-memory client and writes down what was asked, and when.
class RecordingClient : public Engine::IRemoteConfigClient
{
public:
    // The runtime is kept by reference for its game time, so it must outlive this client. The
    // inner client is built on the same runtime, so both follow one clock.
    explicit RecordingClient(Engine::Runtime& runtime)
        : Inner(std::make_shared<Engine::MemoryRemoteConfigClient>(runtime)), m_Runtime(runtime)
    {
    }

    // Public so that tests can script the answers: hold completions, set remote values or choose
    // the outcome of a fetch.
    std::shared_ptr<Engine::MemoryRemoteConfigClient> Inner;
    std::vector<std::string> Calls;
    // Keeps the defaults in the order they were given, which one test compares entry by entry.
    Engine::RemoteConfigDefaults DefaultsSet;
    std::vector<double> FetchTimes;      // game time of each fetch request
    std::vector<double> CompletionTimes; // game time at which each fetch's completion ran
    // Runs before the inner client activates, so a hook sees the state just before fetched values
    // take effect.
    std::function<void()> OnActivate;

    void CheckDependencies(DependencyCallback done) override
    {
        Calls.push_back("check");
        Inner->CheckDependencies(std::move(done));
    }
    void SetDefaults(const Engine::RemoteConfigDefaults& defaults) override
    {
        Calls.push_back("defaults");
        DefaultsSet = defaults;
        Inner->SetDefaults(defaults);
    }
    // Writes the cache time into the call, so 600 seconds becomes "fetch 600". The completion is
    // wrapped so that its time is noted before the manager reacts to it. The wrapper captures
    // this, so the client has to stay alive while a fetch is pending.
    void Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override
    {
        Calls.push_back("fetch " + std::to_string(cacheExpiration.count()));
        FetchTimes.push_back(m_Runtime.GetTime().GameTime);
        Inner->Fetch(cacheExpiration,
                     [this, done = std::move(done)]
                     {
                         CompletionTimes.push_back(m_Runtime.GetTime().GameTime);
                         done();
                     });
    }
    Engine::RemoteConfigFetchInfo LastFetchInfo() const override
    {
        // The interface makes this method const, yet the call has to be noted. Casting const away
        // is valid because the clients here are created as non-const objects.
        const_cast<RecordingClient*>(this)->Calls.push_back("info");
        return Inner->LastFetchInfo();
    }
    bool Activate() override
    {
        Calls.push_back("activate");
        if (OnActivate)
            OnActivate();
        return Inner->Activate();
    }
    // Reads are deliberately left out of Calls, so using an accessor cannot disturb the order a
    // test compares.
    std::optional<Engine::RemoteConfigValue> GetValue(const std::string& key) const override
    {
        return Inner->GetValue(key);
    }

private:
    Engine::Runtime& m_Runtime;
};

// Tests first choose a client and set the flags, then call Start, because the scene is built from
// those settings, and then step the runtime. The order of the members matters: the client takes a
// reference to m_Runtime, so the runtime is declared before it.
class RemoteConfigManagerTest : public ::testing::Test
{
protected:
    // A loading controller here has no scenes to load; what it says about that is not the point.
    Engine::MemorySink m_Lines;
    // Declared after m_Lines and therefore destroyed before it, so the log never keeps a sink that
    // is already gone.
    Engine::Log::ScopedSink m_ScopedLines{m_Lines};
    Engine::Runtime m_Runtime;

    // The stderr switch belongs to the whole log and not to this fixture, so TearDown has to turn
    // it on again for other tests.
    void SetUp() override { Engine::Log::SetStderr(false); }
    void TearDown() override { Engine::Log::SetStderr(true); }

    // Created for every test but without effect until it is handed to the service, usually through
    // UseRecordingClient.
    std::shared_ptr<RecordingClient> m_Client = std::make_shared<RecordingClient>(m_Runtime);
    int m_ManagersInScene = 1;
    bool m_WithLoadingController = false;
    std::vector<Engine::GameObject*> m_ManagerObjects;

    Engine::RemoteConfigService& Service() { return m_Runtime.Service<Engine::RemoteConfigService>(); }

    // The scene is built within this call, so its managers and loading tasks can be inspected
    // before the first step.
    void Start()
    {
        m_Runtime.Scenes().SetBuildList({{"Services", [this](Engine::Scene& scene) { Build(scene); }}});
        m_Runtime.Scenes().LoadSceneNow(0);
    }

    void Build(Engine::Scene& scene)
    {
        // The loading controller is created before the managers, so it is already there when a
        // manager looks for somewhere to register its task.
        if (m_WithLoadingController)
        {
            // Kept at its first stage: only its task list matters here.
            scene.CreateObject("LoadingCanvas").AddComponent<LoadingSceneController>();
        }
        for (int i = 0; i < m_ManagersInScene; ++i)
        {
            Engine::GameObject& object = scene.CreateObject("RemoteConfig" + std::to_string(i));
            object.AddComponent<FirebaseRemoteConfigManager>();
            // Kept in order of creation: entry 0 is the manager that stays, entry 1 the duplicate.
            m_ManagerObjects.push_back(&object);
        }
    }

    void UseRecordingClient() { Service().UseClient(m_Client); }

    FirebaseRemoteConfigManager& Manager()
    {
        // A fatal assertion works only in functions returning void, hence the EXPECT form in this
        // one.
        FirebaseRemoteConfigManager* manager = FirebaseRemoteConfigManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // The default step is one frame at 60 per second. Tests of the ten-minute cycle pass 1.0
    // instead, so 600 steps cover 600 seconds.
    void Steps(int count, double dt = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i)
            m_Runtime.Step(dt);
    }
};

TEST_F(RemoteConfigManagerTest, UnavailableServiceAnswersTheFallbacks)
{
    Service().UseUnavailable();
    std::vector<std::string> remoteEvents;
    // Installed before Start, so a fetch made while the scene loads would be caught as well.
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            if (r["ev"] == "remote")
                remoteEvents.push_back(r["action"]);
        });
    Start();
    Steps(5);
    FirebaseRemoteConfigManager& m = Manager();
    EXPECT_FALSE(m.IsInitialized());
    EXPECT_NE(m.DependencyStatus(), RemoteConfigDependencyStatus::Available);
    // 30 is the accessor's own fallback. The registered default would be 27, so this value shows
    // that no defaults reached a client.
    EXPECT_EQ(m.AdsCooldown(), 30);
    EXPECT_EQ(m.LevelToRate(), 20);
    EXPECT_FALSE(m.SupervibEnabled());
    EXPECT_EQ(m.AIWonIncrease(), 0.5f);
    EXPECT_EQ(m.AILostMultiplier(), 0.5f);
    EXPECT_EQ(m.RemovedLevels(), "");
    EXPECT_EQ(m.AdIDOverrideIOS(), "");
    EXPECT_EQ(m.AudioTestIndex(), 0);
    EXPECT_EQ(m.LocalNotificationsEnabled(), 0);
    // Steps past the 600-second interval, when a repeated fetch would fall due if a cycle were
    // running.
    Steps(700, 1.0);
    EXPECT_TRUE(remoteEvents.empty()) << "no fetch, no retry";
}

TEST_F(RemoteConfigManagerTest, AvailableWithoutRemoteValuesAnswersTheRegisteredDefaults)
{
    Start();
    Steps(3);
    FirebaseRemoteConfigManager& m = Manager();
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_EQ(m.DependencyStatus(), RemoteConfigDependencyStatus::Available);
    // Now 27 instead of 30, and 7 instead of 20 below: once the defaults are registered they take
    // the place of the accessors' fallbacks.
    EXPECT_EQ(m.AdsCooldown(), 27);
    EXPECT_EQ(m.LevelToRate(), 7);
    EXPECT_EQ(m.AudioTestIndex(), 0);
    EXPECT_EQ(m.LocalNotificationsEnabled(), 0);
    EXPECT_FALSE(m.SupervibEnabled());
    EXPECT_EQ(m.AIWonIncrease(), 0.5f);
    EXPECT_EQ(m.AILostMultiplier(), 0.5f);
    EXPECT_EQ(m.RemovedLevels(), "") << "no registered default, nothing remote";
}

struct RemoteValueCase
{
    const char* Name;
    const char* Key;
    Engine::Json Remote;
    // Turns the accessor's result into Json, so that one table can hold integer, boolean, float
    // and text accessors.
    std::function<Engine::Json(const FirebaseRemoteConfigManager&)> Read;
    Engine::Json Expected;
};

auto AdsCooldown = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.AdsCooldown()); };
auto LevelToRate = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.LevelToRate()); };
auto Supervib = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.SupervibEnabled()); };
// The accessor returns a float. The expected values 0.75, 0.25, 2 and 0.5 are exact in binary, so
// widening them for the comparison loses nothing.
auto AIWon = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.AIWonIncrease()); };
auto Removed = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.RemovedLevels()); };
auto IosId = [](const FirebaseRemoteConfigManager& m) { return Engine::Json(m.AdIDOverrideIOS()); };

// Joins the fixture's set-up with a case parameter, so each table row runs as a test of its own
// with a fresh runtime.
class RemoteValueTest : public RemoteConfigManagerTest, public ::testing::WithParamInterface<RemoteValueCase>
{
};

TEST_P(RemoteValueTest, AccessorReadsTheActivatedValueOrFallsBack)
{
    const RemoteValueCase& c = GetParam();
    Service().UseMemory({{c.Key, c.Remote}});
    Start();
    // Three steps cover the dependency check, the fetch and the activation, so the accessor reads
    // the remote value.
    Steps(3);
    EXPECT_EQ(c.Read(Manager()), c.Expected);
}

// Integers are read as 64 bits and then cut to their low 32. 4294967301 is 2^32 + 5 and gives 5,
// while 2147483648 is 2^31 and wraps to -2147483648. 18446744073709551615 does not fit a signed
// 64-bit integer, so the fallback 30 applies. The supervib flag is on only for the number 1, so 2,
// -1 and even true leave it off. For the fraction accessor, numeric text counts but a boolean does
// not.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfigValues, RemoteValueTest,
    ::testing::Values(
        RemoteValueCase{"CooldownFive", "ads_cooldown", 5, AdsCooldown, 5},
        RemoteValueCase{"CooldownAsText", "ads_cooldown", "45", AdsCooldown, 45},
        RemoteValueCase{"CooldownLow32Bits", "ads_cooldown", 4294967301LL, AdsCooldown, 5},
        RemoteValueCase{"CooldownWrapsNegative", "ads_cooldown", 2147483648LL, AdsCooldown, -2147483648LL},
        // A value that cannot be read as an integer gives the fallback, not the registered default.
        RemoteValueCase{"CooldownFraction", "ads_cooldown", 2.5, AdsCooldown, 30},
        RemoteValueCase{"CooldownWord", "ads_cooldown", "soon", AdsCooldown, 30},
        RemoteValueCase{"CooldownTooBig", "ads_cooldown", 18446744073709551615ULL, AdsCooldown, 30},
        RemoteValueCase{"RateAtTwelve", "level_to_rate", 12, LevelToRate, 12},
        RemoteValueCase{"SupervibOne", "supervib_enabled", 1, Supervib, true},
        RemoteValueCase{"SupervibTwo", "supervib_enabled", 2, Supervib, false},
        RemoteValueCase{"SupervibMinusOne", "supervib_enabled", -1, Supervib, false},
        RemoteValueCase{"SupervibTrue", "supervib_enabled", true, Supervib, false},
        RemoteValueCase{"AIWonFraction", "ai_won_increase", 0.75, AIWon, 0.75},
        RemoteValueCase{"AIWonText", "ai_won_increase", "0.25", AIWon, 0.25},
        RemoteValueCase{"AIWonWhole", "ai_won_increase", 2, AIWon, 2.0},
        RemoteValueCase{"AIWonBoolean", "ai_won_increase", false, AIWon, 0.5},
        RemoteValueCase{"RemovedList", "removed_levels", "3,5", Removed, "3,5"},
        RemoteValueCase{"RemovedNumber", "removed_levels", 4, Removed, "4"},
        RemoteValueCase{"RemovedNull", "removed_levels", nullptr, Removed, ""},
        RemoteValueCase{"IosId", "ad_id_override_ios", "ca-app-pub-1", IosId, "ca-app-pub-1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RemoteConfigManagerTest, CallsTheClientInOrderWithTheDefaultsInOrder)
{
    UseRecordingClient();
    Start();
    Steps(3);
    // The defaults go in before the fetch, and the fetch status is read before activating, so a
    // fetch that did not succeed can be left without activation.
    const std::vector<std::string> expected{"check", "defaults", "fetch 600", "info", "activate"};
    EXPECT_EQ(m_Client->Calls, expected);
    const std::vector<std::pair<std::string, Engine::Json>> defaults{
        {"ads_cooldown", 27},     {"local_notif_enabled", 0}, {"audio_test_index", 0},
        {"supervib_enabled", 0},  {"level_to_rate", 7},       {"level_for_ai_upgrades", 21},
        {"ai_won_increase", 0.5}, {"ai_lost_multiplier", 0.5}};
    // Fatal on a different size, because the loop indexes both lists with the same counter.
    ASSERT_EQ(m_Client->DefaultsSet.size(), defaults.size());
    for (std::size_t i = 0; i < defaults.size(); ++i)
    {
        EXPECT_EQ(m_Client->DefaultsSet[i].first, defaults[i].first);
        EXPECT_EQ(m_Client->DefaultsSet[i].second.Json(), defaults[i].second) << defaults[i].first;
        // Checked separately because Json treats 0 and 0.0 as equal, so a default registered with
        // the wrong number type would pass the comparison above.
        EXPECT_EQ(m_Client->DefaultsSet[i].second.Json().is_number_integer(),
                  defaults[i].second.is_number_integer())
            << defaults[i].first;
    }
}

TEST_F(RemoteConfigManagerTest, NotInitialisedWhileTheCheckRuns)
{
    UseRecordingClient();
    // Set before Start, so that the dependency check itself is held back.
    m_Client->Inner->SetHoldCompletions(true);
    Start();
    Steps(10);
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_EQ(Manager().AdsCooldown(), 30);
    // Frees only the check. The fetch that follows it is held in turn, which separates being
    // initialised from having fetched values.
    m_Client->Inner->ReleaseHeld();
    Steps(1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Manager().AdsCooldown(), 27) << "defaults registered, the fetch still held";
}

TEST_F(RemoteConfigManagerTest, LoadingTaskIsReleasedAfterActivationOfTheFirstFetch)
{
    UseRecordingClient();
    m_WithLoadingController = true;
    m_Client->Inner->SetHoldCompletions(true);
    Start();
    ASSERT_NE(LoadingSceneController::Instance(), nullptr);
    ASSERT_EQ(LoadingSceneController::Instance()->Tasks().size(), 1u);
    std::shared_ptr<LoadingTask> task = LoadingSceneController::Instance()->Tasks()[0];
    EXPECT_TRUE(task->IsRequired);
    // Left empty if activation never happens, which the later comparison with false would report
    // as a failure.
    std::optional<bool> readyAtActivation;
    // The hook runs inside the client's Activate, so it catches whether the task was released too
    // early. Expected is false here and true only after the step.
    m_Client->OnActivate = [&] { readyAtActivation = task->IsReady(); };
    m_Client->Inner->ReleaseHeld(); // the check
    Steps(3);
    EXPECT_FALSE(task->IsReady());
    m_Client->Inner->ReleaseHeld(); // the fetch
    Steps(1);
    EXPECT_EQ(readyAtActivation, false);
    EXPECT_TRUE(task->IsReady());
}

TEST_F(RemoteConfigManagerTest, LoadingTaskIsReleasedAtOnceWhenUnavailable)
{
    Service().UseUnavailable();
    m_WithLoadingController = true;
    Start();
    std::shared_ptr<LoadingTask> task = LoadingSceneController::Instance()->Tasks().at(0);
    // The task is still open right after the scene load. It takes one step to release it, even
    // though no fetch will be made.
    EXPECT_FALSE(task->IsReady());
    Steps(1);
    EXPECT_TRUE(task->IsReady());
}

// Start-up must not hang on a fetch that brings nothing. Each outcome gets its own runtime and
// client, so counters and game time start anew.
TEST_F(RemoteConfigManagerTest, FailedAndPendingFetchesStillReleaseTheTaskAndActivateNothing)
{
    for (RemoteConfigFetchStatus outcome :
         {RemoteConfigFetchStatus::Failure, RemoteConfigFetchStatus::Pending})
    {
        Engine::Runtime runtime;
        auto client = std::make_shared<RecordingClient>(runtime);
        // The value 5 is there from the start, so reading 27 after the first attempt proves that
        // an unsuccessful fetch activates nothing.
        client->Inner->SetRemoteValues({{"ads_cooldown", 5}});
        client->Inner->SetFetchOutcome(outcome);
        runtime.Service<Engine::RemoteConfigService>().UseClient(client);
        runtime.Scenes().SetBuildList(
            {{"Services", [](Engine::Scene& scene)
              {
                  scene.CreateObject("LoadingCanvas").AddComponent<LoadingSceneController>();
                  scene.CreateObject("RemoteConfig").AddComponent<FirebaseRemoteConfigManager>();
              }}});
        runtime.Scenes().LoadSceneNow(0);
        std::shared_ptr<LoadingTask> task = LoadingSceneController::Instance()->Tasks().at(0);
        for (int i = 0; i < 3; ++i)
            runtime.Step(1.0);
        EXPECT_TRUE(task->IsReady());
        EXPECT_EQ(client->Inner->ActivationCount(), 0u);
        EXPECT_EQ(FirebaseRemoteConfigManager::Instance()->AdsCooldown(), 27) << "the defaults stay in force";
        // The next attempt comes 600 s after this one ended, and succeeds.
        client->Inner->SetFetchOutcome(RemoteConfigFetchStatus::Success);
        // At one second a step, 601 steps pass the 600-second wait once but not twice, hence
        // exactly two fetches in all.
        for (int i = 0; i < 601; ++i)
            runtime.Step(1.0);
        EXPECT_EQ(client->FetchTimes.size(), 2u);
        EXPECT_EQ(FirebaseRemoteConfigManager::Instance()->AdsCooldown(), 5);
    }
}

TEST_F(RemoteConfigManagerTest, FetchesAgainSixHundredSecondsAfterEachFetchEnds)
{
    UseRecordingClient();
    Start();
    const double dt = 0.5;
    // Fetches start near 0, 600, 1200 and 1800 seconds, so stopping at 1900 leaves four of them.
    while (m_Runtime.GetTime().GameTime < 1900.0)
        m_Runtime.Step(dt);
    ASSERT_EQ(m_Client->FetchTimes.size(), 4u);
    // Three completions are enough, because each wait pairs a fetch with the completion before it.
    ASSERT_GE(m_Client->CompletionTimes.size(), 3u);
    for (std::size_t i = 1; i < m_Client->FetchTimes.size(); ++i)
    {
        // The wait starts on the frame the completion runs and ends on the first frame 600 s later.
        const double wait = m_Client->FetchTimes[i] - m_Client->CompletionTimes[i - 1];
        // The wait can overshoot by less than one step, so with 0.5-second steps it lies from 600
        // up to but not including 600.5 seconds.
        EXPECT_GE(wait, 600.0) << i;
        EXPECT_LT(wait, 600.0 + dt) << i;
    }
    EXPECT_EQ(m_Client->Inner->SourceReadCount(), 4u) << "600 s is past the 10-minute cache each time";
}

TEST_F(RemoteConfigManagerTest, RemoteChangeTakesEffectAtTheNextCycle)
{
    Service().UseClient(m_Client);
    m_Client->Inner->SetRemoteValues({{"level_to_rate", 9}});
    Start();
    Steps(3, 1.0);
    EXPECT_EQ(Manager().LevelToRate(), 9);
    m_Client->Inner->SetRemoteValues({{"level_to_rate", 4}});
    // This comes to 593 seconds in all, short of the next fetch, so the old value 9 must still
    // hold. The 20 steps after it reach 613 and bring in the 4.
    Steps(590, 1.0);
    EXPECT_EQ(Manager().LevelToRate(), 9);
    Steps(20, 1.0);
    EXPECT_EQ(Manager().LevelToRate(), 4);
}

TEST_F(RemoteConfigManagerTest, SecondManagerDestroysItsObjectAndTheFirstKeepsItsCycle)
{
    int clientsMade = 0;
    // The factory counts how often a client is asked for. The cast is needed because it has to
    // return the interface type.
    Service().SetFactory(
        [&](Engine::Runtime&)
        {
            ++clientsMade;
            return std::static_pointer_cast<Engine::IRemoteConfigClient>(m_Client);
        });
    m_ManagersInScene = 2;
    Start();
    ASSERT_EQ(m_ManagerObjects.size(), 2u);
    EXPECT_TRUE(m_ManagerObjects[0]->IsAlive());
    // The duplicate is already gone when Start returns, before any step has run.
    EXPECT_FALSE(m_ManagerObjects[1]->IsAlive());
    EXPECT_EQ(&Manager().Object(), m_ManagerObjects[0]);
    EXPECT_EQ(clientsMade, 1);
    Steps(1300, 1.0);
    // One cycle over 1300 seconds fetches near 0, 600 and 1200. A second manager with a cycle of
    // its own would add to these three.
    EXPECT_EQ(m_Client->FetchTimes.size(), 3u);
}

TEST_F(RemoteConfigManagerTest, WithoutALoadingControllerNoTaskIsRegistered)
{
    UseRecordingClient();
    Start();
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
    Steps(3);
    EXPECT_TRUE(Manager().IsInitialized());
    // The cycle runs through to activation even though there is no task to release.
    EXPECT_EQ(m_Client->Calls.back(), "activate");
}

TEST_F(RemoteConfigManagerTest, FetchDataAsyncIsReadyOnceItsFetchHasCompleted)
{
    UseRecordingClient();
    Start();
    Steps(3);
    // By now the first fetch of the cycle is complete, so this future belongs to an additional
    // one.
    std::shared_future<void> fetch = Manager().FetchDataAsync();
    // Polls with a zero timeout. A blocking wait would never return, because the completion
    // arrives only when this same thread steps the runtime.
    EXPECT_NE(fetch.wait_for(0s), std::future_status::ready);
    Steps(1);
    EXPECT_EQ(fetch.wait_for(0s), std::future_status::ready);
}

TEST_F(RemoteConfigManagerTest, VideoDefaultsStayWithTheManager)
{
    UseRecordingClient();
    Start();
    Steps(3);
    Manager().SetVideoDefault("video_cap", std::int32_t{3});
    // A second default for the same key replaces the first, so the map ends with two entries and
    // video_cap reads 4.
    Manager().SetVideoDefault("video_cap", std::int32_t{4});
    Manager().SetVideoDefault("video_name", "intro");
    ASSERT_EQ(Manager().VideoDefaults().size(), 2u);
    EXPECT_EQ(Manager().VideoDefaults().at("video_cap").AsInt64(), 4);
    // The client does not know the key, so these defaults were not passed on to it.
    EXPECT_EQ(m_Client->GetValue("video_cap"), std::nullopt);
}

TEST_F(RemoteConfigManagerTest, TraceShowsFetchThenActivate)
{
    std::vector<std::string> actions;
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            if (r["ev"] == "remote")
                actions.push_back(r["action"]);
        });
    Start();
    Steps(3);
    // The whole list is compared: the check and the registration of defaults leave no action of
    // their own in the trace.
    EXPECT_EQ(actions, (std::vector<std::string>{"fetch", "activate"}));
}

TEST_F(RemoteConfigManagerTest, FetchRunsOnAWorkerThreadAndTheReactionOnTheMainThread)
{
    // A default-constructed id stands for no thread, which lets the checks below tell whether the
    // reader ran at all.
    std::thread::id readOn;
    std::thread::id activatedOn;
    // The function takes the place of reading a real file. It notes the thread it is called on and
    // returns the remote values as text.
    auto client = std::make_shared<Native::FileRemoteConfigClient>(m_Runtime, "scripted file",
                                                                   [&readOn]
                                                                   {
                                                                       readOn = std::this_thread::get_id();
                                                                       return std::optional<std::string>(
                                                                           R"({"level_to_rate": 11})");
                                                                   });
    Service().UseClient(client);
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            // The activate record is written during the manager's reaction, so the thread that
            // reaches this sink is the one the reaction runs on.
            if (r["ev"] == "remote" && r["action"] == "activate")
                activatedOn = std::this_thread::get_id();
        });
    m_WithLoadingController = true;
    Start();
    std::shared_ptr<LoadingTask> task = LoadingSceneController::Instance()->Tasks().at(0);
    // The worker runs in real time, so the loop sleeps a millisecond between steps and gives up
    // after 5000 rounds. A step of 0.0 delivers completions without moving the game clock.
    for (int i = 0; i < 5000 && !task->IsReady(); ++i)
    {
        m_Runtime.Step(0.0);
        if (!task->IsReady())
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task->IsReady());
    const std::thread::id mainThread = m_Runtime.MainThread().MainThreadId();
    // Without this check the next one would also pass if the reader had never run.
    EXPECT_NE(readOn, std::thread::id());
    EXPECT_NE(readOn, mainThread);
    EXPECT_EQ(activatedOn, mainThread);
    EXPECT_EQ(Manager().LevelToRate(), 11);
}

// The whole start-up: the main scene waits for the first fetch, and opens at once without the service.
class RemoteConfigStartupTest : public ::testing::Test
{
protected:
    Engine::Runtime m_Runtime;
    std::vector<std::string> m_Stages;

    // The first scene holds both the loading screen and the manager. The other two have no builder
    // and matter only by name, which Active reports as the stage reached.
    void Start()
    {
        m_Runtime.Scenes().SetBuildList({
            {"Loader",
             [](Engine::Scene& scene)
             {
                 AddLoadingScreen(scene.CreateObject("LoadingCanvas"), LoaderSettings::MakeBasic());
                 scene.CreateObject("RemoteConfig").AddComponent<FirebaseRemoteConfigManager>();
             }},
            {"LateLoader", nullptr},
            {"Main", nullptr},
        });
        m_Runtime.Scenes().LoadSceneNow(0);
    }
    std::string Active() { return m_Runtime.Scenes().ActiveScene()->Name(); }
};

TEST_F(RemoteConfigStartupTest, MainOpensOnlyAfterTheFirstFetch)
{
    auto client = std::make_shared<Engine::MemoryRemoteConfigClient>(m_Runtime);
    client->SetHoldCompletions(true);
    m_Runtime.Service<Engine::RemoteConfigService>().UseClient(client);
    Start();
    // 600 steps of 1/30 second are 20 seconds of loading without an answer from the service.
    for (int i = 0; i < 600; ++i)
        m_Runtime.Step(1.0 / 30);
    EXPECT_EQ(Active(), "LateLoader") << "required task: no time limit";
    client->ReleaseHeld(); // the dependency check
    m_Runtime.Step(1.0 / 30);
    m_Runtime.Step(1.0 / 30);
    EXPECT_EQ(Active(), "LateLoader");
    // The returned count shows that exactly one completion was waiting, so the check before it had
    // led to a single fetch.
    EXPECT_EQ(client->ReleaseHeld(), 1u); // the fetch
    for (int i = 0; i < 3; ++i)
        m_Runtime.Step(1.0 / 30);
    EXPECT_EQ(Active(), "Main");
    ASSERT_NE(FirebaseRemoteConfigManager::Instance(), nullptr) << "survives the scene loads";
    // Still initialised in the main scene, so it is the manager from the first scene with its
    // state intact.
    EXPECT_TRUE(FirebaseRemoteConfigManager::Instance()->IsInitialized());
}

TEST_F(RemoteConfigStartupTest, MainOpensWhenTheServiceIsUnavailable)
{
    m_Runtime.Service<Engine::RemoteConfigService>().UseUnavailable();
    Start();
    // Ten steps are a third of a second, so the main scene opens without any noticeable wait.
    for (int i = 0; i < 10; ++i)
        m_Runtime.Step(1.0 / 30);
    EXPECT_EQ(Active(), "Main");
    // The main scene then works with the accessor's fallback, since no defaults were registered.
    EXPECT_EQ(FirebaseRemoteConfigManager::Instance()->AdsCooldown(), 30);
}

} // namespace
