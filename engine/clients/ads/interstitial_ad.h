// A full-screen advertisement for one ad unit. Events: Opening, Loaded, FailedToLoad, Closed,
// LeavingApplication (the player followed the advertisement out of the app). A shown interstitial is used
// up: load it again, or make a new one, for the next show.
#pragma once

#include "engine/clients/ads/ad_object.h"

namespace Engine
{

class InterstitialAd : public AdObject
{
public:
    InterstitialAd(std::string adUnitId, AdNetworkClient& client)
        : AdObject(AdKind::Interstitial, std::move(adUnitId), client)
    {
    }

    void Load(const AdRequest& /*request*/) { RequestLoad(); }
    // Does nothing unless loaded.
    void Show() { RequestShow(); }
    // No event is raised after this.
    void Destroy() { RequestDestroy(); }
};

} // namespace Engine
