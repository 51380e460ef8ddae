// The loading sequence's settings asset: which scenes it goes through and how long optional loading tasks
// may hold the main scene back. The game's asset is "BasicLoaderSettings".
#pragma once

#include "engine/storage/text_resource.h"

#include <cstdint>
#include <memory>

struct LoaderSettings : Engine::SettingsAsset
{
    static constexpr const char* BasicName = "BasicLoaderSettings";

    // Build index of the late-loader scene.
    std::int32_t LateLoaderSceneIndex = 1;
    // Build index of the main scene.
    std::int32_t MainSceneIndex = 2;
    // Seconds of unscaled time that optional loading tasks may hold the main scene back.
    float MaximumLateLoaderTime = 6.0f;

    // The shipped asset, with the default values.
    static std::shared_ptr<LoaderSettings> MakeBasic();
};
