// The two scenes before "Main": the loader scene, where the game starts (the loading sequence with its
// screen, and the remote configuration, which must exist while the loading controller is live), and the
// late-loader scene (analytics, advertising and vibration). Every manager here survives scene loads.
#pragma once

#include "engine/core/scene.h"
#include "game/services/ad_mob_settings.h"
#include "game/services/service_provider_list.h"

namespace Ostrin::Glidepot::Scenes
{

struct ServiceSetup
{
    ServiceProviderList Providers = ServiceProviderList::ForThisBuild();
    AdMobSettings AdIds;
};

void BuildLoaderScene(Engine::Scene& scene);
void BuildLateLoaderScene(Engine::Scene& scene, const ServiceSetup& services);

} // namespace Ostrin::Glidepot::Scenes
