/*
 * Gives each dependency status the text of its enumerator. The results are string literals, so a
 * caller may keep the pointer and must not free it. The switch has no default, which lets a
 * compiler warn about a missing case; a value outside the list gives "?".
 */
#include "engine/clients/remote_config/remote_config_client.h"

namespace Engine
{

const char* RemoteConfigDependencyStatusName(RemoteConfigDependencyStatus status)
{
    switch (status)
    {
    case RemoteConfigDependencyStatus::Available:
        return "Available";
    case RemoteConfigDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case RemoteConfigDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case RemoteConfigDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case RemoteConfigDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case RemoteConfigDependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case RemoteConfigDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case RemoteConfigDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

} // namespace Engine
