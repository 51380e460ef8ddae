// An in-app review client for tests: it records the requests and launches and completes each only when
// the test says so, inside the test's call.
#pragma once

#include "engine/clients/review/review_client.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class ScriptedReviewClient : public IReviewClient
{
public:
    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    const std::vector<std::shared_ptr<ReviewRequestOperation>>& Requests() const { return m_Requests; }
    const std::vector<std::shared_ptr<ReviewOperation>>& Launches() const { return m_Launches; }
    // The ticket of each launch, in order.
    const std::vector<ReviewInfo>& LaunchedTickets() const { return m_LaunchedTickets; }

    // Complete the oldest request or launch not yet completed; false when none is waiting. A request
    // without error gets a fresh ticket.
    bool CompleteRequest(ReviewErrorCode error = ReviewErrorCode::NoError);
    bool CompleteLaunch(ReviewErrorCode error = ReviewErrorCode::NoError);

private:
    std::vector<std::shared_ptr<ReviewRequestOperation>> m_Requests;
    std::vector<std::shared_ptr<ReviewOperation>> m_Launches;
    std::vector<ReviewInfo> m_LaunchedTickets;
    std::uint64_t m_NextTicket = 100;
};

} // namespace Engine
