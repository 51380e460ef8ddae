/*
 * Assembles a manager and its providers on one object by walking the provider list. Both functions
 * follow the same pattern and return the manager; a provider listed twice is added twice.
 */
#include "game/services/services_setup.h"

#include "engine/core/runtime.h"
#include "game/services/ad_mob_advertising_microsystem.h"
#include "game/services/advertising_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/debug_advertising_microsystem.h"
#include "game/services/debug_analytics_microsystem.h"
#include "game/services/firebase_analytics_microsystem.h"

AnalyticsManager& AddAnalyticsManager(Engine::GameObject& object, const ServiceProviderList& providers)
{
    // Must be declared before the first AddComponent: the batch stays open until the function
    // returns, covering the manager and all its providers.
    Engine::Runtime::CreationBatch batch(Engine::Runtime::Current());
    AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
    for (EServiceProvider provider : providers.Providers)
    {
        // Everything other than Service takes the debug branch, so a new enum value needs its own
        // case here.
        if (provider == EServiceProvider::Service)
            object.AddComponent<FirebaseAnalyticsMicrosystem>();
        else
            object.AddComponent<DebugAnalyticsMicrosystem>();
    }
    return manager;
}

AdvertisingManager& AddAdvertisingManager(Engine::GameObject& object, const ServiceProviderList& providers,
                                          const AdMobSettings& identifiers)
{
    Engine::Runtime::CreationBatch batch(Engine::Runtime::Current());
    AdvertisingManager& manager = object.AddComponent<AdvertisingManager>();
    for (EServiceProvider provider : providers.Providers)
    {
        // The identifiers are applied while the batch is still open.
        if (provider == EServiceProvider::Service)
            identifiers.ApplyTo(object.AddComponent<AdMobAdvertisingMicrosystem>());
        else
            object.AddComponent<DebugAdvertisingMicrosystem>();
    }
    return manager;
}
