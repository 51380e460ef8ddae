/*
 * Plays the review service in memory: a request reserves a ticket, a launch spends it, and both
 * are answered through one timer queue that Poll runs. The simulation settings are read when a
 * call is made, so later changes leave operations under way alone. Operations stay pending while
 * nobody calls Poll.
 */
#include "engine/clients/review/simulated_review_client.h"

#include "engine/clients/review/headless_review_presenter.h"

#include <atomic>

namespace Engine
{

SimulatedReviewClient::SimulatedReviewClient(ReviewSimulation simulation,
                                             std::shared_ptr<IReviewPresenter> presenter)
    : m_Simulation(simulation)
{
    SetPresenter(std::move(presenter));
}

void SimulatedReviewClient::SetPresenter(std::shared_ptr<IReviewPresenter> presenter)
{
    m_Presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessReviewPresenter>();
}

std::shared_ptr<ReviewRequestOperation> SimulatedReviewClient::RequestReviewFlow()
{
    ++m_Requests;
    auto operation = std::make_shared<ReviewRequestOperation>();
    const ReviewErrorCode error = m_Simulation.RequestError;
    ReviewInfo info;
    if (error == ReviewErrorCode::NoError)
    {
        info.Ticket = m_NextTicket++;
        // The ticket counts as issued from here on, before the answer that carries it is
        // delivered.
        m_IssuedTickets.insert(info.Ticket);
    }
    m_Queue->Post(m_Simulation.RequestLatency,
                  [operation, error, info]
                  {
                      operation->Complete(error, info);
                      TraceReviewStep("request", error != ReviewErrorCode::NoError);
                  });
    return operation;
}

std::shared_ptr<ReviewOperation> SimulatedReviewClient::LaunchReviewFlow(const ReviewInfo& info)
{
    ++m_Launches;
    auto operation = std::make_shared<ReviewOperation>();
    ReviewErrorCode error = m_Simulation.LaunchError;
    // Checks and spends the ticket in one step: erase returns 1 the first time, 0 for an unknown
    // or used ticket. It runs even when LaunchError is set, so a launch set to fail uses up its
    // ticket too, and InvalidRequest replaces the set error.
    if (m_IssuedTickets.erase(info.Ticket) == 0)
        error = ReviewErrorCode::InvalidRequest;
    if (error != ReviewErrorCode::NoError)
    {
        // Even a failure known now goes through the queue, so the caller holds the operation
        // before it completes.
        m_Queue->Post(0.0,
                      [operation, error]
                      {
                          operation->Complete(error);
                          TraceReviewStep("launch", true);
                      });
        return operation;
    }
    TraceReviewStep("launch", false);
    // Weak, so a dialog left open does not keep the queue alive; if the queue is gone when it
    // closes, nothing is posted and the operation stays pending.
    std::weak_ptr<ClientTimerQueue> queue = m_Queue;
    auto once = std::make_shared<std::atomic<bool>>(false);
    m_Presenter->ShowReviewDialog(
        [queue, operation, once]
        {
            // The atomic exchange lets one call through, whichever thread it comes from.
            if (once->exchange(true))
                return;
            if (auto q = queue.lock())
                q->Post(0.0,
                        [operation]
                        {
                            operation->Complete(ReviewErrorCode::NoError);
                            TraceReviewStep("done", false);
                        });
        });
    return operation;
}

void SimulatedReviewClient::Poll(double unscaledTime)
{
    // The presenter goes first, so a dialog it closes now has its completion posted before the
    // queue runs.
    m_Presenter->Poll(unscaledTime);
    // Held locally so the queue outlives its own Poll if a completion destroys this client.
    const std::shared_ptr<ClientTimerQueue> queue = m_Queue;
    queue->Poll(unscaledTime);
}

} // namespace Engine
