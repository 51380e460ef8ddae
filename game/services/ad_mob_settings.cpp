/*
 * Carries the advertising identifiers from a JSON text to the provider: FromJson lays the fields
 * it finds over the built-in values, and ApplyTo copies the finished set onto the provider
 * component.
 */
#include "game/services/ad_mob_settings.h"

#include "engine/storage/json.h"
#include "game/services/ad_mob_advertising_microsystem.h"

// Only assigns the fields, overwriting what the provider held, empty texts included; it neither
// initialises the provider nor requests an advertisement.
void AdMobSettings::ApplyTo(AdMobAdvertisingMicrosystem& provider) const
{
    provider.AndroidAppIdentifier = AndroidAppIdentifier;
    provider.IOSAppIdentifier = IOSAppIdentifier;
    provider.AndroidInterstitialIdentifier = AndroidInterstitialIdentifier;
    provider.IOSInterstitialIdentifier = IOSInterstitialIdentifier;
    provider.AndroidRewardedIdentifier = AndroidRewardedIdentifier;
    provider.IOSRewardedIdentifier = IOSRewardedIdentifier;
    provider.AndroidBannerIdentifier = AndroidBannerIdentifier;
    provider.IOSBannerIdentifier = IOSBannerIdentifier;
}

AdMobSettings AdMobSettings::FromJson(const std::string& text, const std::string& source)
{
    const Engine::Json json = Engine::ParseJson(text, source);
    if (!json.is_object())
        throw Engine::DataError(source + ": not a JSON object");
    AdMobSettings settings;
    // Each key is paired with the address of its member in the local settings, so the loop below
    // can fill and check them alike.
    const std::pair<const char*, std::string*> fields[] = {
        {"AndroidAppIdentifier", &settings.AndroidAppIdentifier},
        {"IOSAppIdentifier", &settings.IOSAppIdentifier},
        {"AndroidInterstitialIdentifier", &settings.AndroidInterstitialIdentifier},
        {"IOSInterstitialIdentifier", &settings.IOSInterstitialIdentifier},
        {"AndroidRewardedIdentifier", &settings.AndroidRewardedIdentifier},
        {"IOSRewardedIdentifier", &settings.IOSRewardedIdentifier},
        {"AndroidBannerIdentifier", &settings.AndroidBannerIdentifier},
        {"IOSBannerIdentifier", &settings.IOSBannerIdentifier},
    };
    for (const auto& [key, field] : fields)
    {
        auto it = json.find(key);
        // An absent key keeps its built-in value, while a key that is present with null or a
        // number throws.
        if (it == json.end())
            continue;
        if (!it->is_string())
            throw Engine::DataError(source + ": \"" + key + "\" must be text");
        *field = it->get<std::string>();
    }
    // Name is treated more leniently: a value that is not text is skipped without an error.
    if (json.contains("Name") && json["Name"].is_string())
        settings.Name = json["Name"].get<std::string>();
    return settings;
}
