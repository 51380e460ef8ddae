// Haptics on the web through navigator.vibrate: each preset is a short pattern of milliseconds (impacts
// grow longer with their weight; success, warning and failure pulse two or three times). Where the
// browser cannot vibrate (desktops, iOS) every request is silently nothing.
#pragma once

#include "engine/clients/haptics/haptics_client.h"

#include <vector>

namespace Web
{

class VibrateHapticsClient : public Engine::IHapticsClient
{
public:
    // The pattern played for a preset: vibrate, pause, vibrate, ... in milliseconds.
    static std::vector<int> Pattern(Engine::HapticType type);

    void PlayPreset(Engine::HapticType type, bool allowFallback) override;
    void Vibrate() override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;
};

} // namespace Web
