// Decides when the game shows advertisements and keeps their counters: an interstitial after a won level
// from displayed level 3 on, once MinimumTimeBetweenAds has passed on the unscaled clock; rewarded
// advertisements for any caller; the counts of advertisements the player came back from, reported with
// their milestones to analytics; and the stored "Ads" switch that turns interstitials off for good. The
// advertisements come from the IAdvertisingProvider components on the manager's own object, in the order
// the object lists them. A persistent manager: the first one survives scene loads, copies remove their
// own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/i_advertising_provider.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AdvertisingManager final : public Engine::Component
{
public:
    static constexpr float MinimumCooldown = 15.0f;

    // Seconds between two advertisements; replaced once a frame while the remote configuration manager
    // exists.
    float MinimumTimeBetweenAds = 40.0f;

    // The live manager, or null.
    static AdvertisingManager* Instance() { return s_Instance.Get(); }

    bool IsAdvertisingEnabled() const { return m_AdvertisingEnabled; }

    // A level was won (its displayed number); offers an interstitial when the rules allow one.
    void ReactToFinishedGame(std::int32_t levelNumber, bool wasSuccess);
    bool TryShowingInterstitial();
    bool IsRewardedVideoAvailable();
    bool TryShowingRewardedAd(IAdvertisingProvider::Action successCallback);
    // Switches interstitials off, in this run and every later one.
    void UnlockNoAds();

    // Unscaled time of the last show request or return from an advertisement.
    float LastAdvertisementTime() const { return m_LastAdvertisementTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    bool IsStarted() const { return m_AdvertisingProviders.has_value(); }
    void OnReturnFromInterstitial();
    void OnReturnFromRewardedAd();

private:
    struct Provider
    {
        Engine::Handle<Engine::Component> Owner;
        IAdvertisingProvider* Interface;
    };

    static float Now();
    // The live providers, in order; empty before the first frame.
    std::vector<IAdvertisingProvider*> LiveProviders() const;
    IAdvertisingProvider::Action Callback(void (AdvertisingManager::*handler)());
    static void Report(const std::string& eventName);
    // The stored count under key plus one, saturating at the largest 32-bit value.
    static std::int32_t NextCount(const std::string& key);

    static inline Engine::Handle<AdvertisingManager> s_Instance;
    bool m_AdvertisingEnabled = true;
    std::optional<std::vector<Provider>> m_AdvertisingProviders;
    float m_LastAdvertisementTime = 0.0f;
    IAdvertisingProvider::Action m_ActionForCurrentRewardedAd;
};
