// The runtime's current in-app review client, polled once a frame (frame step 6) with the unscaled time.
// A SimulatedReviewClient with a headless presenter until a frontend, the headless runner or a test sets
// its own.
#pragma once

#include "engine/clients/review/review_client.h"
#include "engine/core/runtime.h"

#include <memory>

namespace Engine
{

class ReviewService : public RuntimeService
{
public:
    explicit ReviewService(Runtime& runtime);

    // Shared, so that an owner can keep the client it started with.
    const std::shared_ptr<IReviewClient>& Client() const { return m_Client; }
    // Null puts a fresh default client back.
    void SetClient(std::shared_ptr<IReviewClient> client);
    template <CastTarget T>
    T* ClientAs() const
    {
        return Cast<T>(m_Client.get());
    }

private:
    std::shared_ptr<IReviewClient> m_Client;
};

} // namespace Engine
