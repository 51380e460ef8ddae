// A back end of AdvertisingManager: a component on the manager's object that the manager finds on its
// first frame, initialises, and asks for advertisements.
#pragma once

#include "engine/core/cast.h"

#include <functional>

class IAdvertisingProvider : public Engine::CastInterface
{
public:
    using Action = std::function<void()>;

    virtual ~IAdvertisingProvider() = default;

    // Start the provider (load its first advertisements).
    virtual void Initialize() = 0;
    // The manager never calls it.
    virtual void Deinitialize() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Calls returnedToGameCallback when the player is back in the game.
    virtual void ShowInterstitial(Action returnedToGameCallback) = 0;
    virtual bool IsRewardedAdReady() = 0;
    // Calls successCallback only if the player earned the reward.
    virtual void ShowRewardedAd(Action successCallback) = 0;
};
