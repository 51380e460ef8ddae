/*
 * Maps haptic requests to the browser's vibration calls, which take only durations; intensity and
 * sharpness are therefore ignored.
 */
#include "app/web/vibrate_haptics_client.h"

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

namespace Web
{

std::vector<int> VibrateHapticsClient::Pattern(Engine::HapticType type)
{
    using Engine::HapticType;
    switch (type)
    {
    case HapticType::Selection:
        return {8};
    case HapticType::LightImpact:
        return {15};
    case HapticType::MediumImpact:
        return {30};
    case HapticType::HeavyImpact:
        return {50};
    case HapticType::Success:
        // Vibrates 25 ms, rests 60 and vibrates 40, 125 ms in all.
        return {25, 60, 40};
    case HapticType::Warning:
        return {40, 80, 40};
    case HapticType::Failure:
        return {50, 60, 50, 60, 50};
    }
    // Reached only by a value outside the cases above; its pattern is empty.
    return {};
}

void VibrateHapticsClient::PlayPreset(Engine::HapticType type, bool)
{
    // Every preset has a pattern here, so the fallback never comes into play.
    std::vector<int> pattern = Pattern(type);
    emscripten_vibrate_pattern(pattern.data(), static_cast<int>(pattern.size()));
}

void VibrateHapticsClient::Vibrate()
{
    emscripten_vibrate(400);
}

void VibrateHapticsClient::PlayContinuous(float, float, float duration)
{
    // Seconds become whole milliseconds: 0.25 gives 250. A negative duration becomes 0.
    emscripten_vibrate(std::max(0, static_cast<int>(std::lround(duration * 1000.0f))));
}

void VibrateHapticsClient::StopContinuous()
{
    // A duration of 0 ends whatever vibration is running, a preset's too.
    emscripten_vibrate(0);
}

} // namespace Web
