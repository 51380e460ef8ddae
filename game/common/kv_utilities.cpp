/*
 * Formats a duration as clock text and switches a material between light models. ConvertTime
 * splits the count into fields that GetTimeFormat pads to two digits, and SetKeyword passes one
 * comparison per model to SetTargetKeyword.
 */
#include "game/common/kv_utilities.h"

#include "engine/render/material.h"

#include <cstdint>

namespace Ostrin
{

std::string KVUtilities::ConvertTime(int milliseconds)
{
    // The count's size, in 64 bits so that the most negative int has one too.
    const std::int64_t count = milliseconds < 0 ? -static_cast<std::int64_t>(milliseconds) : milliseconds;
    const std::int64_t totalSeconds = count / 1000;
    // The remainder drops whole days: 90061000 ms is 25 h 1 min 1 s and reads "1:01:01", while
    // exactly 24 hours reads "00:00".
    const int hours = static_cast<int>((totalSeconds / 3600) % 24);
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int seconds = static_cast<int>(totalSeconds % 60);
    // The sign comes from the raw count, not from the seconds, so -500 reads "-00:00".
    std::string text = milliseconds < 0 ? "-" : "";
    if (hours > 0)
        text += std::to_string(hours) + ":";
    return text + GetTimeFormat(minutes) + ":" + GetTimeFormat(seconds);
}

std::string KVUtilities::GetTimeFormat(int value)
{
    if (value == 0)
        return "00";
    if (value < 10)
        return "0" + std::to_string(value);
    return std::to_string(value);
}

void KVUtilities::SetKeyword(Engine::Material& material, ShaderLightType newType)
{
    // The four other keywords are switched off explicitly, otherwise the previous model's keyword
    // would stay on beside the new one.
    SetTargetKeyword(material, "KV_LIGHT_MULTIPLIED", newType == ShaderLightType::Multiplied);
    SetTargetKeyword(material, "KV_LIGHT_SOFT", newType == ShaderLightType::Soft);
    SetTargetKeyword(material, "KV_LIGHT_HARD", newType == ShaderLightType::Hard);
    SetTargetKeyword(material, "KV_LIGHT_OVERLAY", newType == ShaderLightType::Overlay);
    SetTargetKeyword(material, "KV_LIGHT_COLORIZED", newType == ShaderLightType::Colorized);
}

void KVUtilities::SetTargetKeyword(Engine::Material& material, const std::string& keyword, bool state)
{
    if (state)
        material.EnableKeyword(keyword);
    else
        material.DisableKeyword(keyword);
}

} // namespace Ostrin
