/*
 * Stands in for an advertising network by logging each call and running the given callback itself,
 * the interstitial's directly and the rewarded one's from a routine.
 */
#include "game/services/debug_advertising_microsystem.h"

#include "engine/log/log.h"

void DebugAdvertisingMicrosystem::Initialize()
{
    Engine::Log::Info("ADs debug: Initialized");
}

void DebugAdvertisingMicrosystem::Deinitialize()
{
    Engine::Log::Info("ADs debug: Deinitialized");
}

void DebugAdvertisingMicrosystem::ShowInterstitial(Action returnedToGameCallback)
{
    Engine::Log::Info("ADs debug: Interstitial shown.");
    if (returnedToGameCallback)
        returnedToGameCallback();
}

void DebugAdvertisingMicrosystem::ShowRewardedAd(Action successCallback)
{
    Engine::Log::Info("ADs debug: Rewarded Ad shown.");
    StartRoutine(ShowSuccessCallback(std::move(successCallback)));
}

// Taking the callback by value keeps it in the routine's own frame during the wait.
Engine::Routine DebugAdvertisingMicrosystem::ShowSuccessCallback(Action successCallback)
{
    co_await Engine::WaitForSecondsRealtime{RewardDelaySeconds};
    if (successCallback)
        successCallback();
}
