/*
 * Turns analytics calls into formatted log lines and keeps one flag, raised by Initialize, that
 * IsReady hands to the caller. The report methods do not test the flag themselves, so a report
 * made before Initialize is still logged. Values a line leaves out, such as the level id at a
 * level's end, are dropped here.
 */
#include "game/services/debug_analytics_microsystem.h"

#include "engine/log/log.h"

#include <string>

void DebugAnalyticsMicrosystem::Initialize()
{
    Engine::Log::Info("Analytics: Initialize()");
    m_IsReady = true;
}

void DebugAnalyticsMicrosystem::Deinitialize()
{
    Engine::Log::Info("Analytics: Deinitialize()");
}

void DebugAnalyticsMicrosystem::ReportAppStarted()
{
    Engine::Log::Info("Analytics: ReportAppStarted()");
}

void DebugAnalyticsMicrosystem::ReportLevelStarted(std::int32_t level)
{
    Engine::Log::Info("Analytics: ReportLevelStarted(" + std::to_string(level) + ")");
}

void DebugAnalyticsMicrosystem::ReportLevelEnded(std::int32_t /*level*/, std::int32_t points,
                                                 std::int32_t /*timeInSeconds*/,
                                                 const std::string& /*levelId*/)
{
    // The line carries the score, not the level.
    Engine::Log::Info("Analytics: ReportLevelEnded(" + std::to_string(points) + ")");
}

void DebugAnalyticsMicrosystem::ReportCustomEvent(const std::string& eventName,
                                                  const AnalyticsTexts& paramNames,
                                                  const AnalyticsTexts& paramValues)
{
    // The optionals are tested before they are dereferenced, so an absent list is harmless. Two
    // names with two values log "name:2 parameters"; two names with one value log the name alone,
    // so a mismatch shows up as a missing count.
    const bool withParameters =
        paramNames && paramValues && !paramNames->empty() && paramNames->size() == paramValues->size();
    if (withParameters)
        Engine::Log::Info("Analytics: ReportCustomEvent(" + eventName + ":" +
                          std::to_string(paramNames->size()) + " parameters)");
    else
        Engine::Log::Info("Analytics: ReportCustomEvent(" + eventName + ")");
}

void DebugAnalyticsMicrosystem::ReportLevelRated(const std::string& playerName, const std::string& levelId,
                                                 std::int32_t evaluation, std::int32_t timeInSeconds)
{
    Engine::Log::Info("Analytics: ReportLevelRated(" + playerName + "," + levelId + ":" +
                      std::to_string(evaluation) + ", time = " + std::to_string(timeInSeconds) + ")");
}
