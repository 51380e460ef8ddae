// The advertising provider that drives the ad network client (the runtime's AdNetworkService client): it
// initialises the client and its mediation adapter, keeps one interstitial, the shared rewarded video and
// one bottom banner loaded, asks for each again after it was used or failed, and turns the client's events
// into the two actions the manager expects. The identifiers are settings (AdMobSettings); the Android ones
// are the ones used.
//
// The client may raise its events and its initialisation action on any thread; every reaction here runs
// on the main thread (at once when the event arrives there, else through the main-thread queue).
#pragma once

#include "engine/clients/ads/ad_network_client.h"
#include "engine/clients/ads/banner_view.h"
#include "engine/clients/ads/interstitial_ad.h"
#include "engine/clients/ads/rewarded_video_ad.h"
#include "engine/core/component.h"
#include "game/services/i_advertising_provider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class MainThreadQueue;
}

class AdMobAdvertisingMicrosystem
    : public Engine::Castable<AdMobAdvertisingMicrosystem, Engine::Component, IAdvertisingProvider>
{
public:
    std::string AndroidAppIdentifier;
    std::string IOSAppIdentifier;
    std::string AndroidInterstitialIdentifier;
    std::string IOSInterstitialIdentifier;
    std::string AndroidRewardedIdentifier;
    std::string IOSRewardedIdentifier;
    std::string AndroidBannerIdentifier;
    std::string IOSBannerIdentifier;
    // Seconds of game time before a request is made again.
    float InterstitialFetchRetryTime = 3.0f;
    float RewardedFetchRetryTime = 3.0f;
    float BannerFetchRetryTime = 3.0f;

    void Initialize() override;
    void Deinitialize() override {}
    bool IsInterstitialReady() override;
    void ShowInterstitial(Action returnedToGameCallback) override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd(Action successCallback) override;

    void RequestInterstitial();

    // For tests and tools.
    const std::shared_ptr<Engine::InterstitialAd>& CurrentInterstitial() const { return m_Interstitial; }
    const std::shared_ptr<Engine::RewardedVideoAd>& RewardedVideo() const { return m_RewardedVideo; }
    const std::shared_ptr<Engine::BannerView>& Banner() const { return m_BannerView; }
    bool RewardReceived() const { return m_RewardReceived; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Subscription
    {
        std::function<void()> Remove;
    };

    void OnInitialization(const Engine::AdInitializationStatus& status);
    void RequestRewardBasedVideo();
    void RequestBanner();
    Engine::Routine RetryIntersitialRequest();
    Engine::Routine RetryRewardedRequest();
    Engine::Routine RetryBannerRequest();

    // A handler that runs on the main thread, and not at all once this component is gone.
    std::function<void()> OnMain(void (AdMobAdvertisingMicrosystem::*handler)());
    template <class... Args>
    void Attach(const std::shared_ptr<Engine::AdObject>& ad, Engine::Event<Args...> Engine::AdObject::*event,
                std::vector<Subscription>& into, void (AdMobAdvertisingMicrosystem::*handler)());
    static void DetachAll(std::vector<Subscription>& subscriptions);

    void HandleInterstitialFailedToLoad();
    void HandleInterstitialLeavingApplication();
    void HandleInterstitialClosed();
    void HandleRewardedFailedToLoad();
    void HandleRewarded();
    void HandleRewardedClosed();
    void HandleRewardedLeavingApplication();
    void HandleBannerFailedOrClosed();

    std::shared_ptr<Engine::AdNetworkClient> m_Client;
    Engine::MainThreadQueue* m_MainThread = nullptr;
    std::shared_ptr<Engine::InterstitialAd> m_Interstitial;
    std::shared_ptr<Engine::RewardedVideoAd> m_RewardedVideo;
    Action m_RewardedAdSuccessCallback;
    Action m_ReturnedFromInterstitialCallback;
    bool m_RewardReceived = false;
    std::shared_ptr<Engine::BannerView> m_BannerView;

    std::vector<Subscription> m_InterstitialHandlers;
    std::vector<Subscription> m_RewardedHandlers;
    std::vector<Subscription> m_BannerHandlers;
};
