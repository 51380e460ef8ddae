// The client of an ad network with its mediation adapter. Implementations: SimulatedAdNetworkClient (the
// desktop game, the web game and the headless runner: a network with a fill rate, a latency and failures,
// whose advertisements a presenter puts on screen) and ScriptedAdNetworkClient (tests: every outcome is
// decided by the test). The runtime's current client is AdNetworkService::Client().
//
// The game calls the client and its objects from the main thread only. Initialisation and every event
// reach the game on the main thread too: the simulated client delivers them from Poll, which
// AdNetworkService calls once a frame (frame step 6); the scripted one raises them inside the test's call.
// No call of the game gets its answer inside the call itself.
//
// A concrete client decides outcomes and reports them through the protected transitions, which keep each
// object's state, put the step into the event trace as {"ev":"ad","kind":...,"action":"load" | "loaded" |
// "failed" | "show" | "closed"} and raise the object's event.
#pragma once

#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ad_object.h"
#include "engine/clients/ads/banner_view.h"
#include "engine/clients/ads/interstitial_ad.h"
#include "engine/clients/ads/rewarded_video_ad.h"
#include "engine/core/cast.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class AdNetworkClient : public CastRoot
{
public:
    using InitializationAction = std::function<void(const AdInitializationStatus&)>;

    AdNetworkClient() = default;
    ~AdNetworkClient() override;
    AdNetworkClient(const AdNetworkClient&) = delete;
    AdNetworkClient& operator=(const AdNetworkClient&) = delete;

    // Starts initialisation; onInitialized runs once it has finished.
    virtual void Initialize(InitializationAction onInitialized) = 0;
    virtual void InitializeMediationAdapter() = 0;
    AdRequest BuildRequest() const { return {}; }

    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
    // The one shared rewarded-video object, made on first use.
    std::shared_ptr<RewardedVideoAd> RewardedVideo();
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);

    // Delivers what is due; called once a frame with the runtime's unscaled time.
    virtual void Poll(double /*unscaledTime*/) {}

protected:
    friend class AdObject;
    friend class BannerView;

    // The game asked: a load (generation tells this load from later ones), a show of a loaded
    // interstitial or rewarded video, a banner going on or off screen, a destroy.
    virtual void OnLoadRequested(const std::shared_ptr<AdObject>& ad, std::uint64_t generation) = 0;
    virtual void OnShowRequested(const std::shared_ptr<AdObject>& ad) = 0;
    virtual void OnBannerVisibilityChanged(const std::shared_ptr<BannerView>& /*banner*/) {}
    virtual void OnDestroyRequested(const std::shared_ptr<AdObject>& /*ad*/) {}

    // Outcomes. Each does nothing when it no longer fits the object's state.
    static void CompleteLoad(std::shared_ptr<AdObject> ad, std::uint64_t generation);
    static void FailLoad(std::shared_ptr<AdObject> ad, std::uint64_t generation, const AdError& error);
    // The show has begun (Opening; for a rewarded video also Started).
    static void Open(std::shared_ptr<AdObject> ad);
    static void Reward(std::shared_ptr<AdObject> ad, const AdReward& reward);
    static void LeaveApplication(std::shared_ptr<AdObject> ad);
    // An interstitial or rewarded video is over; for a banner, the player came back from it.
    static void Close(std::shared_ptr<AdObject> ad);

    // Every object of this client that is still referenced, oldest first.
    std::vector<std::shared_ptr<AdObject>> LiveObjects() const;

private:
    void Track(const std::shared_ptr<AdObject>& ad);
    static void SetBannerVisible(BannerView& banner, bool visible);

    std::vector<std::weak_ptr<AdObject>> m_Objects;
    std::shared_ptr<RewardedVideoAd> m_RewardedVideo;
};

} // namespace Engine
