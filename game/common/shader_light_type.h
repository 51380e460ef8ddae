// The light models of the game's shaders; KVUtilities::SetKeyword switches a material to one of them.
#pragma once

#include <cstdint>

namespace Ostrin
{

enum class ShaderLightType : std::int32_t
{
    Soft = 0,       // "KV_LIGHT_SOFT"
    Hard = 1,       // "KV_LIGHT_HARD"
    Overlay = 2,    // "KV_LIGHT_OVERLAY"
    Multiplied = 3, // "KV_LIGHT_MULTIPLIED"
    Colorized = 4,  // "KV_LIGHT_COLORIZED"
};

} // namespace Ostrin
