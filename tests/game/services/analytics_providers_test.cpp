// The two analytics providers: what the service provider sends to the analytics client (names, kinds and
// order of parameters), when it is ready, and the debug provider's log lines.
#include "engine/clients/analytics/analytics_names.h"
#include "engine/clients/analytics/analytics_service.h"
#include "engine/clients/remote_config/remote_config_memory_client.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/log/trace.h"
#include "game/services/analytics_manager.h"
#include "game/services/debug_analytics_microsystem.h"
#include "game/services/firebase_analytics_microsystem.h"
#include "game/services/firebase_remote_config_manager.h"
#include "services_test_support.h"

#include <gtest/gtest.h>

using namespace ServicesTest;
using Engine::AnalyticsEvent;
using Engine::AnalyticsParameter;

namespace
{
// Build puts the manager and both providers on one scene object. Tests then call the manager's
// report methods and read the outcome from two sides: Recorder holds the events the service
// provider sent, InfoLines what the debug provider logged. The three component pointers are null
// until Build, or a test's own W.Load, has created the scene.
struct AnalyticsProvidersTest : ::testing::Test
{
    World W;
    std::shared_ptr<Engine::MemoryRemoteConfigClient> Remote;
    AnalyticsManager* Manager = nullptr;
    FirebaseAnalyticsMicrosystem* Service = nullptr;
    DebugAnalyticsMicrosystem* Debug = nullptr;

    Engine::RecordingAnalyticsClient& Recorder()
    {
        return *W.Rt.Service<Engine::AnalyticsService>().Recorder();
    }

    // Remote configuration (held back when asked), then the manager with the debug provider first and the
    // service provider second.
    void Build(bool holdRemote = false)
    {
        // The client goes into the service before the scene loads, so the remote configuration
        // manager created below works with this one, and tests can release its held answers
        // through Remote.
        Remote = std::make_shared<Engine::MemoryRemoteConfigClient>(W.Rt);
        Remote->SetHoldCompletions(holdRemote);
        W.Rt.Service<Engine::RemoteConfigService>().UseClient(Remote);
        W.Load(
            [&](Engine::Scene& scene)
            {
                scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
                Engine::GameObject& object = scene.CreateObject("Analytics");
                Manager = &object.AddComponent<AnalyticsManager>();
                // The order of these two lines gives the provider indices that the warning and
                // trace tests expect: debug is 0, service is 1.
                Debug = &object.AddComponent<DebugAnalyticsMicrosystem>();
                Service = &object.AddComponent<FirebaseAnalyticsMicrosystem>();
            });
        // Unless completions are held, three steps are enough for remote configuration to
        // initialise and for the service provider to become ready.
        W.Step(3);
    }
    // Returns everything logged at Info since the last clear, including the line written during
    // start-up, so tests that compare whole lists clear W.Lines first.
    std::vector<std::string> InfoLines() const { return W.LinesAt(Engine::LogLevel::Info); }
};
} // namespace

TEST_F(AnalyticsProvidersTest, TheServiceProviderMapsEachReportToItsEventAndParameters)
{
    Build();
    ASSERT_TRUE(Service->IsReady());
    // Drops whatever start-up may have recorded, so the comparison below covers exactly the four
    // reports.
    Recorder().Clear();
    Manager->ReportAppStarted();
    Manager->ReportLevelStarted(3);
    // The arguments are level, score, time and level id, while the event carries the score before
    // the level: 3, 1000000, 12 becomes score 1000000, level 3, timeInSeconds 12.
    Manager->ReportGameplayEnded(3, 1000000, 12, "Forest");
    Manager->ReportLevelRated("Ann", "Forest", 4, 30);

    namespace N = Engine::AnalyticsNames;
    const std::vector<AnalyticsEvent> expected{
        {N::EventAppOpen, {}},
        {N::EventLevelStart, {AnalyticsParameter::Int(N::ParameterLevel, 3)}},
        {N::EventPostScore,
         {AnalyticsParameter::Int(N::ParameterScore, 1000000), AnalyticsParameter::Int(N::ParameterLevel, 3),
          AnalyticsParameter::Int("timeInSeconds", 12), AnalyticsParameter::Text("levelId", "Forest")}},
        {"levelRated",
         {AnalyticsParameter::Text("playerName", "Ann"), AnalyticsParameter::Text("levelId", "Forest"),
          AnalyticsParameter::Int("rate", 4), AnalyticsParameter::Int("time", 30)}},
    };
    // The events are copied into a vector so that one comparison checks their number, their order
    // and their contents together.
    EXPECT_EQ(std::vector<AnalyticsEvent>(Recorder().Events().begin(), Recorder().Events().end()), expected);
}

// A mismatch costs only the parameters, never the event: two names with three values still send
// "ev", but bare, and the debug line then omits the count.
TEST_F(AnalyticsProvidersTest, CustomEventParametersCountOnlyAsTwoListsOfTheSameNonZeroLength)
{
    Build();
    using Texts = std::vector<std::string>;
    const struct
    {
        // The optional type keeps a list that was not given (nullopt) apart from an empty one.
        // Both must end in the bare event.
        AnalyticsTexts Names;
        AnalyticsTexts Values;
        std::vector<AnalyticsParameter> Sent;
        std::string DebugLine;
    } cases[] = {
        {Texts{"a", "b"},
         Texts{"1", "2"},
         {AnalyticsParameter::Text("a", "1"), AnalyticsParameter::Text("b", "2")},
         "Analytics: ReportCustomEvent(ev:2 parameters)"},
        {Texts{"a", "b"}, Texts{"1", "2", "3"}, {}, "Analytics: ReportCustomEvent(ev)"},
        {Texts{}, Texts{}, {}, "Analytics: ReportCustomEvent(ev)"},
        {Texts{"a"}, std::nullopt, {}, "Analytics: ReportCustomEvent(ev)"},
        {std::nullopt, Texts{"1"}, {}, "Analytics: ReportCustomEvent(ev)"},
        {std::nullopt, std::nullopt, {}, "Analytics: ReportCustomEvent(ev)"},
    };
    for (const auto& c : cases)
    {
        // Both records are emptied in each round, since the checks below expect exactly one event
        // and one line for the current case.
        Recorder().Clear();
        W.Lines.Lines.clear();
        Manager->ReportCustomEvent("ev", c.Names, c.Values);
        // Fatal on purpose, because the next line indexes the first event.
        ASSERT_EQ(Recorder().Events().size(), 1u);
        EXPECT_EQ(Recorder().Events()[0], (AnalyticsEvent{"ev", c.Sent}));
        EXPECT_EQ(InfoLines(), (std::vector<std::string>{c.DebugLine}));
    }
}

TEST_F(AnalyticsProvidersTest, TheDebugProviderWritesOneLinePerReport)
{
    Build();
    // The single line shows that start-up initialises the debug provider once and that nothing
    // else here logs at Info.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Analytics: Initialize()"}));
    W.Lines.Lines.clear();
    Manager->ReportAppStarted();
    Manager->ReportLevelStarted(7);
    // Of these four arguments only the score reaches the debug line, which reads
    // ReportLevelEnded(1000000).
    Manager->ReportGameplayEnded(7, 1000000, 3, "L");
    Manager->ReportLevelRated("Bo", "L", -2, 15);
    Debug->Deinitialize();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "Analytics: ReportAppStarted()",
                               "Analytics: ReportLevelStarted(7)",
                               "Analytics: ReportLevelEnded(1000000)",
                               "Analytics: ReportLevelRated(Bo,L:-2, time = 15)",
                               "Analytics: Deinitialize()",
                           }));
}

TEST_F(AnalyticsProvidersTest, UntilRemoteConfigurationIsInitialisedOnlyTheDebugProviderReports)
{
    // With completions held the dependency check never answers, so remote configuration stays
    // uninitialised and the service provider with it.
    Build(/*holdRemote=*/true);
    EXPECT_FALSE(FirebaseRemoteConfigManager::Instance()->IsInitialized());
    EXPECT_FALSE(Service->IsReady());
    EXPECT_TRUE(Debug->IsReady());
    Manager->OnGameplayStarted(1);
    Manager->OnGameplayEnded(true, 1, "First");
    EXPECT_TRUE(Recorder().Events().empty()) << "lost for the service provider, not queued";
    EXPECT_EQ(InfoLines().back(), "Analytics: ReportCustomEvent(kv_level1)");
    // Passing over a provider that is not ready is normal operation, so it must not be logged as a
    // failed report.
    EXPECT_TRUE(W.LinesAt(Engine::LogLevel::Warning).empty());

    // Releases the dependency check. The hold itself stays on, so a fetch that follows still
    // waits: readiness depends on initialisation, not on fetched values.
    Remote->ReleaseHeld();
    W.Step(3);
    ASSERT_TRUE(Service->IsReady());
    Manager->OnGameplayEnded(true, 1, "First");
    // Exactly the two events of the last call: the reports made before readiness are not sent
    // afterwards.
    EXPECT_EQ(Recorder().Names(),
              (std::vector<std::string>{Engine::AnalyticsNames::EventPostScore, "kv_level1"}));
}

// Build is not used here, because it would add the remote configuration manager whose absence is
// being tested.
TEST_F(AnalyticsProvidersTest, WithoutARemoteConfigurationManagerTheServiceProviderNeverBecomesReady)
{
    W.Load(
        [&](Engine::Scene& scene)
        {
            Engine::GameObject& object = scene.CreateObject("Analytics");
            Manager = &object.AddComponent<AnalyticsManager>();
            Service = &object.AddComponent<FirebaseAnalyticsMicrosystem>();
        });
    // Five seconds is far more than the three steps after which Build leaves the provider ready.
    W.StepFor(5.0);
    EXPECT_FALSE(Service->IsReady());
}

TEST_F(AnalyticsProvidersTest, AFailingClientIsWarnedAboutForTheServiceProvidersIndex)
{
    Build();
    Recorder().SetFailure("offline");
    Manager->ReportLevelStarted(2);
    // The index in the warning is the provider's place on the object, so 1 means the service
    // provider. The debug provider at 0 still writes its line, as checked next.
    EXPECT_EQ(W.LinesAt(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Could not report LevelStarted for provider 1"}));
    EXPECT_EQ(InfoLines().back(), "Analytics: ReportLevelStarted(2)");
}

TEST_F(AnalyticsProvidersTest, EachEventThatReachesTheClientGoesIntoTheTraceWithTheProvidersIndex)
{
    Build();
    std::vector<Engine::Json> records;
    // Installed after Build, so no start-up record is collected. The sink sees every trace record
    // and keeps only the analytics ones.
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            if (r["ev"] == "analytics")
                records.push_back(r);
        });
    Manager->ReportLevelStarted(4);
    Manager->ReportCustomEvent("kvad_impression");
    // Two reports to two providers give two records, not four: the debug provider leaves no trace
    // record of its own.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].dump(),
              R"({"ev":"analytics","provider":1,"name":"level_start","params":{"level":4}})");
    EXPECT_EQ(records[1].dump(), R"({"ev":"analytics","provider":1,"name":"kvad_impression","params":{}})");
}
