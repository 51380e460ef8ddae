// The advertising provider of development builds: it shows nothing, logs each call ("ADs debug: ...") and
// answers as if every advertisement were ready, so the manager's flow runs without a network. An
// interstitial returns to the game before ShowInterstitial returns; a rewarded advertisement pays out
// after one second of real time.
#pragma once

#include "engine/core/component.h"
#include "game/services/i_advertising_provider.h"

class DebugAdvertisingMicrosystem
    : public Engine::Castable<DebugAdvertisingMicrosystem, Engine::Component, IAdvertisingProvider>
{
public:
    static constexpr double RewardDelaySeconds = 1.0;

    void Initialize() override;
    void Deinitialize() override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(Action returnedToGameCallback) override;
    bool IsRewardedAdReady() override { return true; }
    void ShowRewardedAd(Action successCallback) override;

private:
    Engine::Routine ShowSuccessCallback(Action successCallback);
};
