/*
 * Keeps one client, never null, and polls it from a frame hook, which therefore needs no null
 * check.
 */
#include "engine/clients/review/review_service.h"

#include "engine/clients/review/simulated_review_client.h"

namespace Engine
{

ReviewService::ReviewService(Runtime& runtime)
{
    SetClient(nullptr);
    runtime.AddFrameHook(FramePhase::TimedServices,
                         [this, &runtime]
                         {
                             // A local copy keeps the client alive if something run by its Poll
                             // replaces it through SetClient.
                             const std::shared_ptr<IReviewClient> client = m_Client;
                             client->Poll(runtime.GetTime().UnscaledTime);
                         });
}

void ReviewService::SetClient(std::shared_ptr<IReviewClient> client)
{
    m_Client = client ? std::move(client) : std::make_shared<SimulatedReviewClient>();
}

} // namespace Engine
