/*
 * Maps each preset to the text of its enumerator. The switch has no default, so a compiler can
 * warn about an enumerator left out; a value outside the list gives "Unknown".
 */
#include "engine/clients/haptics/haptic_type.h"

namespace Engine
{

const char* HapticTypeName(HapticType type)
{
    switch (type)
    {
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::Failure:
        return "Failure";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    }
    return "Unknown";
}

} // namespace Engine
