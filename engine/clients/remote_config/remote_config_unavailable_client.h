// The client when no remote configuration source is set: the dependency check reports the service
// unavailable, and a fetch asked of it anyway fails.
#pragma once

#include "engine/clients/remote_config/remote_config_client_base.h"

namespace Engine
{

class UnavailableRemoteConfigClient : public RemoteConfigClientBase
{
public:
    explicit UnavailableRemoteConfigClient(Runtime& runtime) : RemoteConfigClientBase(runtime) {}

protected:
    RemoteConfigDependencyStatus DependencyStatus() const override
    {
        return RemoteConfigDependencyStatus::UnavailableMissing;
    }
    void ReadSource(Deliver deliver) override
    {
        deliver(RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason::Invalid, {}));
    }
};

} // namespace Engine
