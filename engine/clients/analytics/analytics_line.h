// The text of one analytics event as a single JSON object: {"event": name, "params": {name: value, ...},
// "t": seconds}. "t" is the runtime's unscaled time when a Runtime is live, and is left out otherwise.
// Texts that are not valid UTF-8 are written with the replacement character instead of failing. The
// desktop's JSON-lines file and the browser's console carry the same lines.
#pragma once

#include "engine/clients/analytics/analytics_event.h"

#include <string>

namespace Engine
{

// The line for an event, without its line break.
std::string AnalyticsLine(const AnalyticsEvent& event);

} // namespace Engine
