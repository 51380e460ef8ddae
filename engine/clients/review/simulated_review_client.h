// An in-app review service that runs on the machine: a request is answered after RequestLatency seconds of
// unscaled time, a launch shows the presenter's dialog and completes when the player has left it. Either
// step can be set to fail. Completions are deferred calls run from Poll (once a frame, from ReviewService,
// in frame step 6).
#pragma once

#include "engine/clients/common/client_timer_queue.h"
#include "engine/clients/review/review_client.h"
#include "engine/clients/review/review_presenter.h"
#include "engine/clients/review/review_simulation.h"

#include <cstdint>
#include <memory>
#include <set>

namespace Engine
{

class SimulatedReviewClient : public Castable<SimulatedReviewClient, IReviewClient>
{
public:
    // A null presenter means a HeadlessReviewPresenter that closes at once.
    explicit SimulatedReviewClient(ReviewSimulation simulation = {},
                                   std::shared_ptr<IReviewPresenter> presenter = nullptr);

    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override;
    // A ticket that this client did not issue, or that was launched before, fails with InvalidRequest.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
    void Poll(double unscaledTime) override;

    // Changes take effect from the next call.
    ReviewSimulation& Simulation() { return m_Simulation; }
    IReviewPresenter& Presenter() const { return *m_Presenter; }
    void SetPresenter(std::shared_ptr<IReviewPresenter> presenter);
    int Requests() const { return m_Requests; }
    int Launches() const { return m_Launches; }

private:
    ReviewSimulation m_Simulation;
    std::shared_ptr<IReviewPresenter> m_Presenter;
    std::shared_ptr<ClientTimerQueue> m_Queue = std::make_shared<ClientTimerQueue>();
    std::set<std::uint64_t> m_IssuedTickets;
    std::uint64_t m_NextTicket = 1;
    int m_Requests = 0;
    int m_Launches = 0;
};

} // namespace Engine
