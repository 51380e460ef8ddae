// Puts the simulated network's advertisements on screen. The frontends implement it with their panels (a
// full-screen interstitial with a close button, a rewarded video with a countdown and its reward, a strip
// at the bottom for the banner); HeadlessAdPresenter answers without a screen.
//
// Called on the main thread. Present* starts showing and returns at once; the presenter answers later
// through the AdPresentation it was given.
#pragma once

#include "engine/clients/ads/ad_presentation.h"

namespace Engine
{

class IAdPresenter
{
public:
    virtual ~IAdPresenter() = default;

    virtual void PresentInterstitial(const AdPresentation& presentation) = 0;
    virtual void PresentRewardedVideo(const AdPresentation& presentation) = 0;
    // The banner goes on screen (shown) or off it (hidden).
    virtual void ShowBanner(const AdPresentation& presentation, AdSize size, AdPosition position) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // Called once a frame with the unscaled time, for presenters that answer on a timer.
    virtual void Poll(double /*unscaledTime*/) {}
};

} // namespace Engine
