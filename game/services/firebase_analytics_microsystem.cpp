/*
 * Translates game reports into named events with typed parameters and passes them to the client.
 * Most reports build a parameter list and go through Log, which sends the event and then traces
 * it; the level start uses a shorter client call and traces for itself. The client is looked up in
 * the runtime on every call instead of being kept. Update polls for readiness, which only ever
 * rises, and the report methods do not check it.
 */
#include "game/services/firebase_analytics_microsystem.h"

#include "engine/clients/analytics/analytics_names.h"
#include "engine/clients/analytics/analytics_service.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "game/services/firebase_remote_config_manager.h"

using Engine::AnalyticsParameter;
namespace Names = Engine::AnalyticsNames;

namespace
{
// Custom-event parameters count only as two lists of the same, non-zero length.
bool HasParameters(const AnalyticsTexts& names, const AnalyticsTexts& values)
{
    return names && values && !names->empty() && names->size() == values->size();
}
} // namespace

void FirebaseAnalyticsMicrosystem::Update()
{
    // Polled every frame because nothing notifies this component; the manager may not exist yet,
    // hence the null test.
    FirebaseRemoteConfigManager* remote = FirebaseRemoteConfigManager::Instance();
    if (remote && remote->IsInitialized())
        m_IsReady = true;
}

int FirebaseAnalyticsMicrosystem::ProviderIndex() const
{
    // Counts the live providers that stand before this one: with one ahead of it the answer is 1.
    // The identity test comes first, so this component is found whatever its own state; -1 means
    // the object does not list it.
    int index = 0;
    for (const auto& component : Object().Components())
    {
        if (component.get() == this)
            return index;
        if (component->IsAlive() && component->As<IAnalyticsProvider>())
            ++index;
    }
    return -1;
}

void FirebaseAnalyticsMicrosystem::Log(const std::string& name,
                                       const std::vector<AnalyticsParameter>& parameters)
{
    Engine::IAnalyticsClient& client =
        Engine::Runtime::Current().Service<Engine::AnalyticsService>().Client();
    if (parameters.empty())
        client.LogEvent(name);
    else
        client.LogEvent(name, parameters);
    // Traced after the client call, so an event whose sending throws leaves no trace entry.
    TraceEvent(name, parameters);
}

void FirebaseAnalyticsMicrosystem::TraceEvent(const std::string& name,
                                              const std::vector<AnalyticsParameter>& parameters) const
{
    // Testing this first spares the component walk and the JSON text when tracing is off.
    if (Engine::Trace::Enabled())
        Engine::Trace::Emit("analytics", {{"provider", ProviderIndex()},
                                          {"name", name},
                                          {"params", Engine::AnalyticsParametersJson(parameters)}});
}

void FirebaseAnalyticsMicrosystem::ReportAppStarted()
{
    Log(Names::EventAppOpen, {});
}

void FirebaseAnalyticsMicrosystem::ReportLevelStarted(std::int32_t levelNum)
{
    Engine::IAnalyticsClient& client =
        Engine::Runtime::Current().Service<Engine::AnalyticsService>().Client();
    // Bypasses Log by using the single-parameter overload, so the matching trace has to be written
    // by hand; keep the two lines in step.
    client.LogEvent(Names::EventLevelStart, Names::ParameterLevel, levelNum);
    TraceEvent(Names::EventLevelStart, {AnalyticsParameter::Int(Names::ParameterLevel, levelNum)});
}

void FirebaseAnalyticsMicrosystem::ReportLevelEnded(std::int32_t level, std::int32_t points,
                                                    std::int32_t timeInSeconds, const std::string& levelId)
{
    Log(Names::EventPostScore, {AnalyticsParameter::Int(Names::ParameterScore, points),
                                AnalyticsParameter::Int(Names::ParameterLevel, level),
                                AnalyticsParameter::Int("timeInSeconds", timeInSeconds),
                                AnalyticsParameter::Text("levelId", levelId)});
}

void FirebaseAnalyticsMicrosystem::ReportCustomEvent(const std::string& eventName,
                                                     const AnalyticsTexts& paramNames,
                                                     const AnalyticsTexts& paramValues)
{
    std::vector<AnalyticsParameter> parameters;
    // Lists that do not pair up leave the vector empty, and the event still goes out by name
    // alone. Values are sent as text, even those that look like numbers.
    if (HasParameters(paramNames, paramValues))
        for (std::size_t i = 0; i < paramNames->size(); ++i)
            parameters.push_back(AnalyticsParameter::Text((*paramNames)[i], (*paramValues)[i]));
    Log(eventName, parameters);
}

void FirebaseAnalyticsMicrosystem::ReportLevelRated(const std::string& playerName, const std::string& levelId,
                                                    std::int32_t evaluation, std::int32_t timeInSeconds)
{
    Log("levelRated",
        {AnalyticsParameter::Text("playerName", playerName), AnalyticsParameter::Text("levelId", levelId),
         AnalyticsParameter::Int("rate", evaluation), AnalyticsParameter::Int("time", timeInSeconds)});
}
