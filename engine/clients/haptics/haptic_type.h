// The preset haptic patterns a haptics library offers; how a device renders each is the client's own.
#pragma once

namespace Engine
{

enum class HapticType
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

// "Selection", "Success", ..., "HeavyImpact": the names the trace and the recorder use.
const char* HapticTypeName(HapticType type);

} // namespace Engine
