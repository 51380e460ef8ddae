// The runtime's current haptics client. A RecordingHapticsClient until a frontend sets its own, so the
// desktop game, the headless runner and each test's fresh Runtime start with a recorder of their own.
#pragma once

#include "engine/clients/haptics/haptics_client.h"
#include "engine/clients/haptics/recording_haptics_client.h"
#include "engine/core/runtime.h"

#include <memory>

namespace Engine
{

class HapticsService : public RuntimeService
{
public:
    explicit HapticsService(Runtime&) : m_Client(std::make_shared<RecordingHapticsClient>()) {}

    IHapticsClient& Client() const { return *m_Client; }
    // Null puts a fresh recorder back.
    void SetClient(std::shared_ptr<IHapticsClient> client)
    {
        m_Client = client ? std::move(client) : std::make_shared<RecordingHapticsClient>();
    }
    // The current client when it is a recorder (the default), else null.
    RecordingHapticsClient* Recorder() const { return Cast<RecordingHapticsClient>(m_Client.get()); }

private:
    std::shared_ptr<IHapticsClient> m_Client;
};

} // namespace Engine
