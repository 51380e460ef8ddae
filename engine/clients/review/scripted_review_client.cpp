/*
 * Records what is asked of it and leaves operations open until a test completes them. Requests and
 * launches wait in separate lists, oldest first; completed ones stay listed, so a test can still
 * inspect them.
 */
#include "engine/clients/review/scripted_review_client.h"

namespace Engine
{

std::shared_ptr<ReviewRequestOperation> ScriptedReviewClient::RequestReviewFlow()
{
    m_Requests.push_back(std::make_shared<ReviewRequestOperation>());
    return m_Requests.back();
}

std::shared_ptr<ReviewOperation> ScriptedReviewClient::LaunchReviewFlow(const ReviewInfo& info)
{
    m_Launches.push_back(std::make_shared<ReviewOperation>());
    // Stored as given, with no check that it was issued; entry i belongs to m_Launches[i].
    m_LaunchedTickets.push_back(info);
    TraceReviewStep("launch", false);
    return m_Launches.back();
}

bool ScriptedReviewClient::CompleteRequest(ReviewErrorCode error)
{
    for (auto& request : m_Requests)
        if (!request->IsDone())
        {
            // A failed request carries 0 and uses up no number: a failure followed by the first
            // success gives 0, then 100.
            request->Complete(error, ReviewInfo{error == ReviewErrorCode::NoError ? m_NextTicket++ : 0});
            TraceReviewStep("request", error != ReviewErrorCode::NoError);
            return true;
        }
    return false;
}

bool ScriptedReviewClient::CompleteLaunch(ReviewErrorCode error)
{
    for (auto& launch : m_Launches)
        if (!launch->IsDone())
        {
            launch->Complete(error);
            TraceReviewStep("done", error != ReviewErrorCode::NoError);
            return true;
        }
    return false;
}

} // namespace Engine
