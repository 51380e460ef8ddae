// The analytics provider of development builds: it sends nothing anywhere and writes one information
// line per report to the log ("Analytics: ..."), so the flow of reports can be followed. Ready once the
// manager has initialised it.
#pragma once

#include "engine/core/component.h"
#include "game/services/i_analytics_provider.h"

class DebugAnalyticsMicrosystem
    : public Engine::Castable<DebugAnalyticsMicrosystem, Engine::Component, IAnalyticsProvider>
{
public:
    void Initialize() override;
    void ReportAppStarted() override;
    void ReportLevelStarted(std::int32_t level) override;
    void ReportLevelEnded(std::int32_t level, std::int32_t points, std::int32_t timeInSeconds,
                          const std::string& levelId) override;
    void ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                           const AnalyticsTexts& paramValues) override;
    void ReportLevelRated(const std::string& playerName, const std::string& levelId, std::int32_t evaluation,
                          std::int32_t timeInSeconds) override;
    void Deinitialize() override;
    bool IsReady() const override { return m_IsReady; }

private:
    bool m_IsReady = false;
};
