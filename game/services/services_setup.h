// What the loader and late-loader scene builders call to put the analytics and advertising managers, with
// the providers a build carries, on an object. Each adds the manager first, then its providers in list
// order, in one creation batch, so the managers' Awake sees the whole object.
#pragma once

#include "engine/core/game_object.h"
#include "game/services/ad_mob_settings.h"
#include "game/services/service_provider_list.h"

class AnalyticsManager;
class AdvertisingManager;

AnalyticsManager& AddAnalyticsManager(Engine::GameObject& object, const ServiceProviderList& providers);
AdvertisingManager& AddAdvertisingManager(Engine::GameObject& object, const ServiceProviderList& providers,
                                          const AdMobSettings& identifiers = {});
