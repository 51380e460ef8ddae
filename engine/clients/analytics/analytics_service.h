// The runtime's current analytics client. A RecordingAnalyticsClient until a frontend sets its own, so the
// headless runner and each test's fresh Runtime start with a recorder of their own.
#pragma once

#include "engine/clients/analytics/analytics_client.h"
#include "engine/clients/analytics/recording_analytics_client.h"
#include "engine/core/runtime.h"

#include <memory>

namespace Engine
{

class AnalyticsService : public RuntimeService
{
public:
    explicit AnalyticsService(Runtime&) : m_Client(std::make_shared<RecordingAnalyticsClient>()) {}

    IAnalyticsClient& Client() const { return *m_Client; }
    // Null puts a fresh recorder back.
    void SetClient(std::shared_ptr<IAnalyticsClient> client)
    {
        m_Client = client ? std::move(client) : std::make_shared<RecordingAnalyticsClient>();
    }
    // The current client when it is a recorder (the default), else null.
    RecordingAnalyticsClient* Recorder() const { return Cast<RecordingAnalyticsClient>(m_Client.get()); }

private:
    std::shared_ptr<IAnalyticsClient> m_Client;
};

} // namespace Engine
