// The client of a device's haptics library. Implementations: RecordingHapticsClient (desktop, headless
// runner and tests: no device), and the web frontend's navigator.vibrate patterns. The runtime's current
// client is HapticsService::Client().
#pragma once

#include "engine/clients/haptics/haptic_type.h"
#include "engine/core/cast.h"

namespace Engine
{

class IHapticsClient : public CastRoot
{
public:
    ~IHapticsClient() override = default;

    // A preset pattern. Without allowFallback a device that cannot play the preset plays nothing rather
    // than a plain vibration.
    virtual void PlayPreset(HapticType type, bool allowFallback) = 0;
    // The device's plain vibration.
    virtual void Vibrate() = 0;
    // A continuous haptic of duration seconds; intensity and sharpness in [0, 1].
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    // Ends a continuous haptic early; nothing when none plays.
    virtual void StopContinuous() = 0;
};

} // namespace Engine
