// The client's one rewarded-video object, shared by every caller (AdNetworkClient::RewardedVideo()). The
// ad unit is given with each load. Events: Loaded, FailedToLoad, Opening, Started, Rewarded (the player has
// earned the reward; at most once per show), Closed, LeavingApplication.
#pragma once

#include "engine/clients/ads/ad_object.h"

namespace Engine
{

class RewardedVideoAd : public AdObject
{
public:
    explicit RewardedVideoAd(AdNetworkClient& client) : AdObject(AdKind::Rewarded, "", client) {}

    void Load(const AdRequest& /*request*/, const std::string& adUnitId)
    {
        SetAdUnitId(adUnitId);
        RequestLoad();
    }
    // Does nothing unless loaded.
    void Show() { RequestShow(); }
};

} // namespace Engine
