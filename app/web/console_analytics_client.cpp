#include "app/web/console_analytics_client.h"

#include "engine/clients/analytics/json_lines_analytics_client.h"

#include <emscripten/console.h>

namespace Web
{

void ConsoleAnalyticsClient::Record(const Engine::AnalyticsEvent& event)
{
    emscripten_console_log(Engine::JsonLinesAnalyticsClient::Line(event).c_str());
}

} // namespace Web
