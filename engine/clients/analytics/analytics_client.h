// The client of an analytics service. Implementations: the frontends' own (a JSON line per event in a file
// on the desktop, app/native; the console in a browser, app/web), RecordingAnalyticsClient (tests, and the
// default of a fresh Runtime). The runtime's current client is AnalyticsService::Client().
//
// Every form of LogEvent ends in Record with the whole event; a client only has to implement that. A
// client that cannot take an event throws; the caller decides what a lost event means. Called from the
// main thread only.
#pragma once

#include "engine/clients/analytics/analytics_event.h"
#include "engine/core/cast.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class IAnalyticsClient : public CastRoot
{
public:
    ~IAnalyticsClient() override = default;

    virtual void LogEvent(const std::string& name) { Record(AnalyticsEvent{name, {}}); }
    // The value is widened to a 64-bit integer parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int32_t value)
    {
        Record(AnalyticsEvent{name, {AnalyticsParameter::Int(parameterName, value)}});
    }
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
    {
        Record(AnalyticsEvent{name, parameters});
    }

protected:
    virtual void Record(const AnalyticsEvent& event) = 0;
};

} // namespace Engine
