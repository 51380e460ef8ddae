/*
 * Turns requests into deferred calls on one timer queue, which Poll runs. A load's result is fixed
 * when it is asked and delivered after the latency. A show queues its opening and then goes to the
 * presenter, whose answers come back through the same queue. Presenter and queue therefore both
 * depend on Poll being called regularly.
 */
#include "engine/clients/ads/simulated_ad_network_client.h"

#include "engine/clients/ads/banner_view.h"
#include "engine/clients/ads/headless_ad_presenter.h"

#include <atomic>

namespace Engine
{

namespace
{
constexpr int s_NetworkErrorCode = 2;
constexpr int s_NoFillCode = 3;
} // namespace

SimulatedAdNetworkClient::SimulatedAdNetworkClient(AdNetworkSimulation simulation,
                                                   std::shared_ptr<IAdPresenter> presenter)
    : m_Simulation(simulation), m_Random(simulation.Seed)
{
    SetPresenter(std::move(presenter));
}

void SimulatedAdNetworkClient::SetPresenter(std::shared_ptr<IAdPresenter> presenter)
{
    // Null is replaced here, so m_Presenter can be dereferenced elsewhere without a check.
    m_Presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

void SimulatedAdNetworkClient::Initialize(InitializationAction onInitialized)
{
    std::weak_ptr<ClientTimerQueue> alive = m_Queue;
    m_Queue->Post(m_Simulation.InitializationLatency,
                  [this, alive, action = std::move(onInitialized)]
                  {
                      if (alive.expired())
                          return;
                      m_Initialized = true;
                      if (action)
                          action(AdInitializationStatus{});
                  });
}

void SimulatedAdNetworkClient::Poll(double unscaledTime)
{
    // The presenter first, so an answer it gives now is delivered in this same poll.
    m_Presenter->Poll(unscaledTime);
    const std::shared_ptr<ClientTimerQueue> queue = m_Queue; // kept alive through the calls it runs
    queue->Poll(unscaledTime);
}

double SimulatedAdNetworkClient::Draw()
{
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53. The largest
    // result is 1 - 2^-53, so a fill rate of 1 fills every draw and a rate of 0 fills none.
    return static_cast<double>(m_Random() >> 11) * 0x1.0p-53;
}

void SimulatedAdNetworkClient::OnLoadRequested(const std::shared_ptr<AdObject>& ad, std::uint64_t generation)
{
    // With Failures at 2, the loads that find the counter at 0 and 1 fail, and the third is the
    // first to draw.
    const bool forcedFailure = m_LoadsAsked < m_Simulation.Failures;
    ++m_LoadsAsked;
    // A forced failure skips the draw, so it uses up no random number. Drawing here and not in the
    // deferred call ties the sequence to the order of requests.
    const bool filled = !forcedFailure && Draw() < m_Simulation.FillRate;
    std::weak_ptr<AdObject> target = ad;
    m_Queue->Post(m_Simulation.Latency,
                  [this, target, generation, forcedFailure, filled]
                  {
                      ++m_LoadsAnswered;
                      if (filled)
                      {
                          // The generation from the request goes back with the answer, so that an
                          // answer to a replaced load can be told apart.
                          CompleteLoad(target.lock(), generation);
                          return;
                      }
                      ++m_LoadsFailed;
                      const AdError error = forcedFailure ? AdError{s_NetworkErrorCode, "Network error"}
                                                          : AdError{s_NoFillCode, "No fill"};
                      FailLoad(target.lock(), generation, error);
                  });
}

AdPresentation SimulatedAdNetworkClient::MakePresentation(const std::shared_ptr<AdObject>& ad)
{
    std::weak_ptr<ClientTimerQueue> queue = m_Queue;
    std::weak_ptr<AdObject> target = ad;
    auto answer = [queue, target](void (*deliver)(std::shared_ptr<AdObject>))
    {
        // Each of the three answers gets its own flag, so earning the reward does not block the
        // close. Copies of one answer share its flag through the pointer, and the atomic exchange
        // lets a single caller through even when two threads answer together.
        auto once = std::make_shared<std::atomic<bool>>(false);
        return [queue, target, deliver, once]
        {
            if (once->exchange(true))
                return;
            // The weak pointer keeps a presentation held by a presenter from extending the queue's
            // life. Posting moves delivery from the answering thread to Poll.
            if (auto q = queue.lock())
                q->Post(0.0, [target, deliver] { deliver(target.lock()); });
        };
    };
    AdPresentation presentation;
    presentation.Kind = ad->Kind();
    presentation.AdUnitId = ad->AdUnitId();
    presentation.EarnReward = answer([](std::shared_ptr<AdObject> a) { Reward(std::move(a), AdReward{}); });
    presentation.LeaveApplication =
        answer([](std::shared_ptr<AdObject> a) { LeaveApplication(std::move(a)); });
    presentation.Close = answer([](std::shared_ptr<AdObject> a) { Close(std::move(a)); });
    return presentation;
}

void SimulatedAdNetworkClient::OnShowRequested(const std::shared_ptr<AdObject>& ad)
{
    std::weak_ptr<AdObject> target = ad;
    // Queued before the presenter is called, because a presenter may close within that call and
    // its answers must come after the opening.
    m_Queue->Post(0.0, [target] { Open(target.lock()); });
    if (ad->Kind() == AdKind::Rewarded)
        m_Presenter->PresentRewardedVideo(MakePresentation(ad));
    else
        m_Presenter->PresentInterstitial(MakePresentation(ad));
}

void SimulatedAdNetworkClient::OnBannerVisibilityChanged(const std::shared_ptr<BannerView>& banner)
{
    if (banner->IsVisible())
        m_Presenter->ShowBanner(MakePresentation(banner), banner->Size(), banner->Position());
    else
        m_Presenter->HideBanner(banner->AdUnitId());
}

} // namespace Engine
