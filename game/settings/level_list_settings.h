// The settings asset that holds the levels in playing order; index 0 is the first level. The main scene's
// map controller reads it, and replaces it for one scene by a filtered copy when levels are removed
// remotely; the asset itself is never changed.
#pragma once

#include "engine/storage/text_resource.h"

#include <memory>
#include <vector>

struct LevelListSettings : Engine::SettingsAsset
{
    static constexpr const char* ShippedName = "LevelListSettings";

    std::vector<Engine::TextResource> Levels;

    // The shipped pack, in playing order.
    static std::shared_ptr<LevelListSettings> MakeShipped();
};
