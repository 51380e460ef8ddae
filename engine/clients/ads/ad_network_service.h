// The runtime's current ad network client, polled once a frame (frame step 6) with the unscaled time. A
// SimulatedAdNetworkClient with its default settings and a headless presenter until a frontend, the
// headless runner or a test sets its own.
#pragma once

#include "engine/clients/ads/ad_network_client.h"
#include "engine/core/runtime.h"

#include <memory>

namespace Engine
{

class AdNetworkService : public RuntimeService
{
public:
    explicit AdNetworkService(Runtime& runtime);

    // Shared, so that an owner can keep the client it started with (and its objects stay live).
    const std::shared_ptr<AdNetworkClient>& Client() const { return m_Client; }
    // Null puts a fresh default client back. Objects of the old client stay harmless and inert.
    void SetClient(std::shared_ptr<AdNetworkClient> client);
    template <CastTarget T>
    T* ClientAs() const
    {
        return Cast<T>(m_Client.get());
    }

private:
    std::shared_ptr<AdNetworkClient> m_Client;
};

} // namespace Engine
