// What an ad presenter is handed for one advertisement on screen: the answers it gives back to the client.
// Each answer may be given from any thread and at most once (a repeat is ignored); the client delivers
// the resulting events on the main thread. An answer given after the client is gone does nothing.
#pragma once

#include "engine/clients/ads/ad_network_types.h"

#include <functional>
#include <string>

namespace Engine
{

struct AdPresentation
{
    AdKind Kind = AdKind::Interstitial;
    std::string AdUnitId;

    // A rewarded video was watched far enough for its reward.
    std::function<void()> EarnReward;
    // The player followed the advertisement out of the app.
    std::function<void()> LeaveApplication;
    // The advertisement is off the screen (for a banner: the player came back from it).
    std::function<void()> Close;
};

} // namespace Engine
