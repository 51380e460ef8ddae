// Analytics on the web: each event as one JSON line on the browser's console, the same line the desktop
// appends to its analytics file.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

namespace Web
{

class ConsoleAnalyticsClient : public Engine::IAnalyticsClient
{
protected:
    void Record(const Engine::AnalyticsEvent& event) override;
};

} // namespace Web
