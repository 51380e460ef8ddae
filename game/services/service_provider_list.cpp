/*
 * Chooses the provider list from the build type or from text, keeping the order in which providers
 * are to be added.
 */
#include "game/services/service_provider_list.h"

#include "engine/storage/json.h"

#include <algorithm>
#include <sstream>

ServiceProviderList ServiceProviderList::ForThisBuild()
{
#ifdef NDEBUG
    return Release();
#else
    return Development();
#endif
}

ServiceProviderList ServiceProviderList::Parse(const std::string& text)
{
    ServiceProviderList list;
    std::stringstream items(text);
    std::string item;
    // Empty items are skipped and repeats are kept, so "debug,,debug" gives two entries. Spaces
    // are not trimmed: "service, debug" throws because of " debug".
    while (std::getline(items, item, ','))
    {
        if (item == "service")
            list.Providers.push_back(EServiceProvider::Service);
        else if (item == "debug")
            list.Providers.push_back(EServiceProvider::Debug);
        else if (!item.empty())
            throw Engine::DataError("providers: unknown provider '" + item + "' (service, debug)");
    }
    return list;
}

bool ServiceProviderList::Has(EServiceProvider provider) const
{
    return std::find(Providers.begin(), Providers.end(), provider) != Providers.end();
}
