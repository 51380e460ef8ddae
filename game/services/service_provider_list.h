// Which providers a build gives the analytics and advertising managers, in order. Release builds carry
// the service providers only; development builds and the headless runner add the debug ones after them.
#pragma once

#include <string>
#include <vector>

enum class EServiceProvider
{
    Service, // FirebaseAnalyticsMicrosystem / AdMobAdvertisingMicrosystem
    Debug,   // DebugAnalyticsMicrosystem / DebugAdvertisingMicrosystem
};

struct ServiceProviderList
{
    std::vector<EServiceProvider> Providers;

    static ServiceProviderList Release() { return {{EServiceProvider::Service}}; }
    static ServiceProviderList Development()
    {
        return {{EServiceProvider::Service, EServiceProvider::Debug}};
    }
    // Release() in a build with NDEBUG, Development() otherwise.
    static ServiceProviderList ForThisBuild();

    // "service,debug", "debug", "" ...: names separated by commas. Throws Engine::DataError for an unknown
    // name.
    static ServiceProviderList Parse(const std::string& text);

    bool Has(EServiceProvider provider) const;
};
