#include "engine/clients/ads/ad_network_service.h"

#include "engine/clients/ads/simulated_ad_network_client.h"

namespace Engine
{

AdNetworkService::AdNetworkService(Runtime& runtime)
{
    SetClient(nullptr);
    runtime.AddFrameHook(FramePhase::TimedServices,
                         [this, &runtime]
                         {
                             // Held for the poll, so a client replaced from inside one of its own events
                             // finishes it.
                             const std::shared_ptr<AdNetworkClient> client = m_Client;
                             client->Poll(runtime.GetTime().UnscaledTime);
                         });
}

void AdNetworkService::SetClient(std::shared_ptr<AdNetworkClient> client)
{
    m_Client = client ? std::move(client) : std::make_shared<SimulatedAdNetworkClient>();
}

} // namespace Engine
