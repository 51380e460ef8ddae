// A back end of AnalyticsManager: a component on the manager's object that the manager finds on its first
// frame and sends every report to. A provider may throw from any operation; the manager logs it and goes
// on with the next provider.
#pragma once

#include "engine/core/cast.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Parameter names or values of a custom event; either list may be absent.
using AnalyticsTexts = std::optional<std::vector<std::string>>;

class IAnalyticsProvider : public Engine::CastInterface
{
public:
    virtual ~IAnalyticsProvider() = default;

    // Called once by the manager.
    virtual void Initialize() = 0;
    // The app was opened or came back to the foreground.
    virtual void ReportAppStarted() = 0;
    virtual void ReportLevelStarted(std::int32_t levelNum) = 0;
    // Displayed level number, score, whole seconds spent, level name.
    virtual void ReportLevelEnded(std::int32_t level, std::int32_t points, std::int32_t timeInSeconds,
                                  const std::string& levelId) = 0;
    virtual void ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                                   const AnalyticsTexts& paramValues) = 0;
    virtual void ReportLevelRated(const std::string& playerName, const std::string& levelId,
                                  std::int32_t evaluation, std::int32_t timeInSeconds) = 0;
    // The manager never calls it.
    virtual void Deinitialize() = 0;
    // Whether the provider takes reports now; asked before every report.
    virtual bool IsReady() const = 0;
};
