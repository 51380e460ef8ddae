/*
 * Runs the advertisement flow from the choice of a provider to the counting of the player's
 * return. Start gathers the provider components, ReactToFinishedGame applies the level, switch and
 * cooldown rules, and the two TryShowing methods hand the request to the first ready provider
 * along with a guarded callback. That callback stamps the time, reports to analytics and stores
 * the new count. Calling a TryShowing method directly passes by both the switch and the cooldown.
 */
#include "game/services/advertising_manager.h"

#include "engine/core/persistent_instance.h"
#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"
#include "game/services/analytics_manager.h"
#include "game/services/firebase_remote_config_manager.h"

#include <algorithm>
#include <limits>

namespace
{
const std::string s_AdsKey = "Ads";
const std::string s_ImpressionsKey = "kvad_impressions";
const std::string s_RewardedKey = "kvad_rewarded";
} // namespace

float AdvertisingManager::Now()
{
    return static_cast<float>(Engine::Runtime::Current().GetTime().UnscaledTime);
}

void AdvertisingManager::Awake()
{
    if (!Engine::ClaimPersistentInstance(s_Instance, *this))
        return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // A missing key reads as 1, so interstitials stay on until UnlockNoAds stores 0.
    m_AdvertisingEnabled = runtime.Prefs().GetInt(s_AdsKey, 1) == 1;
}

void AdvertisingManager::OnDestroy()
{
    // A copy being destroyed must not clear the handle to the live manager.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void AdvertisingManager::Start()
{
    std::vector<Provider> providers;
    for (const auto& component : Object().Components())
    {
        if (!component->IsAlive())
            continue;
        // The raw interface pointer cannot tell when its component is gone, so it is kept with a
        // handle that can.
        if (auto* provider = component->As<IAdvertisingProvider>())
            providers.push_back({Engine::Handle<Engine::Component>(component.get()), provider});
    }
    // Stored before the Initialize calls, because LiveProviders reads this list.
    m_AdvertisingProviders = std::move(providers);
    for (IAdvertisingProvider* provider : LiveProviders())
        provider->Initialize();
}

void AdvertisingManager::Update()
{
    // A remote cooldown of 10 is raised to 15, and one of 60 stays 60. Without the remote manager
    // the last value is kept.
    if (FirebaseRemoteConfigManager* remote = FirebaseRemoteConfigManager::Instance())
        MinimumTimeBetweenAds = std::max(MinimumCooldown, static_cast<float>(remote->AdsCooldown()));
}

std::vector<IAdvertisingProvider*> AdvertisingManager::LiveProviders() const
{
    std::vector<IAdvertisingProvider*> live;
    if (m_AdvertisingProviders)
        for (const Provider& provider : *m_AdvertisingProviders)
            if (provider.Owner.IsAlive())
                live.push_back(provider.Interface);
    return live;
}

IAdvertisingProvider::Action AdvertisingManager::Callback(void (AdvertisingManager::*handler)())
{
    // A provider may call back after this manager is gone; then nothing happens.
    Engine::Handle<AdvertisingManager> self(this);
    return [self, handler]
    {
        if (AdvertisingManager* manager = self.Get())
            (manager->*handler)();
    };
}

void AdvertisingManager::ReactToFinishedGame(std::int32_t levelNumber, bool /*wasSuccess*/)
{
    if (levelNumber < 3)
        return;
    if (!m_AdvertisingEnabled)
        return;
    // Strictly more time must have passed: with a stamp of 100 and a limit of 40, 140 is refused
    // and 140.5 is accepted. The stamp starts at 0, so the limit also holds back the first
    // interstitial.
    if (!(Now() - m_LastAdvertisementTime > MinimumTimeBetweenAds))
        return;
    TryShowingInterstitial();
}

bool AdvertisingManager::TryShowingInterstitial()
{
    for (IAdvertisingProvider* provider : LiveProviders())
    {
        if (!provider->IsInterstitialReady())
            continue;
        provider->ShowInterstitial(Callback(&AdvertisingManager::OnReturnFromInterstitial));
        // Stamping the request as well as the return keeps the cooldown working even when no
        // callback arrives.
        m_LastAdvertisementTime = Now();
        return true;
    }
    return false;
}

bool AdvertisingManager::IsRewardedVideoAvailable()
{
    for (IAdvertisingProvider* provider : LiveProviders())
        if (provider->IsRewardedAdReady())
            return true;
    return false;
}

bool AdvertisingManager::TryShowingRewardedAd(IAdvertisingProvider::Action successCallback)
{
    for (IAdvertisingProvider* provider : LiveProviders())
    {
        if (!provider->IsRewardedAdReady())
            continue;
        // Set before the show call, since a provider may call back before that call returns. When
        // no provider is ready, the earlier action is left in place.
        m_ActionForCurrentRewardedAd = std::move(successCallback);
        provider->ShowRewardedAd(Callback(&AdvertisingManager::OnReturnFromRewardedAd));
        m_LastAdvertisementTime = Now();
        return true;
    }
    return false;
}

void AdvertisingManager::Report(const std::string& eventName)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ReportCustomEvent(eventName, std::nullopt, std::nullopt);
}

std::int32_t AdvertisingManager::NextCount(const std::string& key)
{
    // Only reads the store; the caller has to write the new count back.
    const std::int32_t stored = Engine::Runtime::Current().Prefs().GetInt(key, 0);
    return stored == std::numeric_limits<std::int32_t>::max() ? stored : stored + 1;
}

void AdvertisingManager::OnReturnFromInterstitial()
{
    m_LastAdvertisementTime = Now();
    Report("kvad_impression");
    const std::int32_t count = NextCount(s_ImpressionsKey);
    // Milestones are 1, 3, 5 and the tens from 10 to 90, so a count of 7 or 100 sends just the
    // plain event.
    if ((count <= 99 && count % 10 == 0) || count == 1 || count == 3 || count == 5)
        Report("kvad_impressions_" + std::to_string(count));
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(s_ImpressionsKey, count);
    prefs.Save();
}

void AdvertisingManager::OnReturnFromRewardedAd()
{
    m_LastAdvertisementTime = Now();
    Report("kvad_rewarded");
    const std::int32_t count = NextCount(s_RewardedKey);
    // Every fifth count from 5 to 195 is a milestone; 200 is past the limit.
    if (count <= 199 && count % 5 == 0)
        Report("kvad_rewarded_" + std::to_string(count));
    // Saved before the action runs, so another advertisement started by it counts on from the new
    // number.
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(s_RewardedKey, count);
    prefs.Save();
    if (m_ActionForCurrentRewardedAd)
    {
        // A copy: the action may start the next rewarded advertisement, which replaces the field.
        IAdvertisingProvider::Action action = m_ActionForCurrentRewardedAd;
        action();
    }
}

void AdvertisingManager::UnlockNoAds()
{
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(s_AdsKey, 0);
    prefs.Save();
    // Takes effect at once in this run. Rewarded advertisements do not look at this switch and
    // stay available.
    m_AdvertisingEnabled = false;
}
