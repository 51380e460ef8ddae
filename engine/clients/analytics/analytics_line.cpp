/*
 * Builds an event's JSON object in memory, then serialises it to text.
 */
#include "engine/clients/analytics/analytics_line.h"

#include "engine/core/runtime.h"
#include "engine/storage/json.h"

#include <cmath>

namespace Engine
{

std::string AnalyticsLine(const AnalyticsEvent& event)
{
    Json line;
    line["event"] = event.Name;
    line["params"] = AnalyticsParametersJson(event.Parameters);
    // Rounds to whole milliseconds: 1.23456 gives 1235 / 1000 = 1.235.
    if (Runtime* runtime = Runtime::TryCurrent())
        line["t"] = std::round(runtime->GetTime().UnscaledTime * 1000.0) / 1000.0;
    // Indent -1 keeps the object on one line.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Engine
