// The ad network identifiers of the game: the app's and one per ad unit, for Android and iOS. They are
// settings, not code: the scene applies them to AdMobAdvertisingMicrosystem. The built-in values name
// the simulated network's units; a release build replaces them with the network's real identifiers.
#pragma once

#include "engine/storage/text_resource.h"

#include <string>

class AdMobAdvertisingMicrosystem;

struct AdMobSettings : Engine::SettingsAsset
{
    std::string AndroidAppIdentifier = "glidepot-sim-app";
    std::string IOSAppIdentifier = "glidepot-sim-app-ios";
    std::string AndroidInterstitialIdentifier = "glidepot-sim-interstitial";
    std::string IOSInterstitialIdentifier = "glidepot-sim-interstitial-ios";
    std::string AndroidRewardedIdentifier = "glidepot-sim-rewarded";
    std::string IOSRewardedIdentifier = "glidepot-sim-rewarded-ios";
    std::string AndroidBannerIdentifier = "glidepot-sim-banner";
    std::string IOSBannerIdentifier = "glidepot-sim-banner-ios";

    AdMobSettings() { Name = "AdMobSettings"; }

    void ApplyTo(AdMobAdvertisingMicrosystem& provider) const;

    // Reads the fields present in a JSON object over the built-in values; throws Engine::DataError
    // naming source for text that is not a JSON object or a field that is not text.
    static AdMobSettings FromJson(const std::string& text, const std::string& source);
};
