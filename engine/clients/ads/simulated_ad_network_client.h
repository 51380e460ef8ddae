// An ad network that runs on the machine: loads are answered after the simulation's latency, filled by
// chance at its fill rate (the first Failures loads fail outright), and shows go to a presenter that puts
// them on screen. The chance comes from the simulation's seed alone and is drawn when a load is asked, so
// the same calls in the same order always get the same answers.
//
// Timing: every completion and event is a deferred call on the unscaled clock, run from Poll (once a
// frame, from AdNetworkService, in frame step 6) at the first frame whose unscaled time has reached it.
// An answer of no delay (a presenter that closes at once) runs in the same frame if it was given before
// step 6, else in the next.
#pragma once

#include "engine/clients/ads/ad_network_client.h"
#include "engine/clients/ads/ad_network_simulation.h"
#include "engine/clients/ads/ad_presenter.h"
#include "engine/clients/common/client_timer_queue.h"

#include <memory>
#include <random>

namespace Engine
{

class SimulatedAdNetworkClient : public Castable<SimulatedAdNetworkClient, AdNetworkClient>
{
public:
    // A null presenter means a HeadlessAdPresenter that closes at once.
    explicit SimulatedAdNetworkClient(AdNetworkSimulation simulation = {},
                                      std::shared_ptr<IAdPresenter> presenter = nullptr);

    void Initialize(InitializationAction onInitialized) override;
    void InitializeMediationAdapter() override { m_MediationInitialized = true; }
    void Poll(double unscaledTime) override;

    const AdNetworkSimulation& Simulation() const { return m_Simulation; }
    IAdPresenter& Presenter() const { return *m_Presenter; }
    void SetPresenter(std::shared_ptr<IAdPresenter> presenter);

    bool IsInitialized() const { return m_Initialized; }
    bool IsMediationInitialized() const { return m_MediationInitialized; }
    // Loads answered so far, and how many of them failed.
    int LoadsAnswered() const { return m_LoadsAnswered; }
    int LoadsFailed() const { return m_LoadsFailed; }
    // Deferred calls not yet run.
    std::size_t PendingCount() const { return m_Queue->PendingCount(); }

protected:
    void OnLoadRequested(const std::shared_ptr<AdObject>& ad, std::uint64_t generation) override;
    void OnShowRequested(const std::shared_ptr<AdObject>& ad) override;
    void OnBannerVisibilityChanged(const std::shared_ptr<BannerView>& banner) override;

private:
    AdPresentation MakePresentation(const std::shared_ptr<AdObject>& ad);
    // A uniform number in [0, 1) from the seeded generator; the same on every standard library.
    double Draw();

    AdNetworkSimulation m_Simulation;
    std::shared_ptr<IAdPresenter> m_Presenter;
    std::shared_ptr<ClientTimerQueue> m_Queue = std::make_shared<ClientTimerQueue>();
    std::mt19937_64 m_Random;
    int m_LoadsAsked = 0;
    int m_LoadsAnswered = 0;
    int m_LoadsFailed = 0;
    bool m_Initialized = false;
    bool m_MediationInitialized = false;
};

} // namespace Engine
