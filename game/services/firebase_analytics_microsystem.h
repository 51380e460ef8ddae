// The analytics provider that reports to the analytics service (the runtime's AnalyticsService client):
// it fixes the event and parameter names that reach the back end. It counts as ready from the first frame
// at which the remote configuration manager is initialised, the sign that the service clients passed
// their shared dependency check; until then the manager skips it and its reports are lost.
//
// Each event that reaches the client goes into the trace as {"ev":"analytics","provider":i,"name":...,
// "params":{...}}, i being this provider's place among the providers on its object.
#pragma once

#include "engine/clients/analytics/analytics_parameter.h"
#include "engine/core/component.h"
#include "game/services/i_analytics_provider.h"

#include <string>
#include <vector>

class FirebaseAnalyticsMicrosystem
    : public Engine::Castable<FirebaseAnalyticsMicrosystem, Engine::Component, IAnalyticsProvider>
{
public:
    void Initialize() override {}
    void ReportAppStarted() override;
    void ReportLevelStarted(std::int32_t levelNum) override;
    void ReportLevelEnded(std::int32_t level, std::int32_t points, std::int32_t timeInSeconds,
                          const std::string& levelId) override;
    void ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                           const AnalyticsTexts& paramValues) override;
    void ReportLevelRated(const std::string& playerName, const std::string& levelId, std::int32_t evaluation,
                          std::int32_t timeInSeconds) override;
    void Deinitialize() override {}
    bool IsReady() const override { return m_IsReady; }

    void Update() override;

private:
    void Log(const std::string& name, const std::vector<Engine::AnalyticsParameter>& parameters);
    void TraceEvent(const std::string& name, const std::vector<Engine::AnalyticsParameter>& parameters) const;
    int ProviderIndex() const;

    bool m_IsReady = false;
};
