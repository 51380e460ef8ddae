/*
 * Holds one replaceable factory and runs it anew on each CreateClient call, so a change of source
 * reaches only clients asked for afterwards. The Use functions store a lambda in the same slot as
 * SetFactory, so the last call wins.
 */
#include "engine/clients/remote_config/remote_config_service.h"

#include "engine/clients/remote_config/remote_config_memory_client.h"
#include "engine/clients/remote_config/remote_config_unavailable_client.h"

namespace Engine
{

RemoteConfigService::RemoteConfigService(Runtime& runtime)
    : m_Runtime(runtime), m_MainThread(std::make_shared<RemoteConfigMainThread>(runtime.MainThread()))
{
}

RemoteConfigService::~RemoteConfigService()
{
    // Workers still running may outlive the runtime's queue; from here on their results are dropped.
    m_MainThread->Close();
}

std::shared_ptr<IRemoteConfigClient> RemoteConfigService::CreateClient()
{
    std::shared_ptr<IRemoteConfigClient> client =
        m_Factory ? m_Factory(m_Runtime) : std::make_shared<MemoryRemoteConfigClient>(m_Runtime);
    if (!client)
        client = std::make_shared<UnavailableRemoteConfigClient>(m_Runtime);
    return client;
}

void RemoteConfigService::SetFactory(Factory factory)
{
    m_Factory = std::move(factory);
}

void RemoteConfigService::UseUnavailable()
{
    m_Factory = [](Runtime& runtime) { return std::make_shared<UnavailableRemoteConfigClient>(runtime); };
}

void RemoteConfigService::UseMemory(Json remoteValues)
{
    // The captured values are const inside the lambda, so each client is built from a copy and the
    // factory can run again.
    m_Factory = [remoteValues = std::move(remoteValues)](Runtime& runtime)
    { return std::make_shared<MemoryRemoteConfigClient>(runtime, remoteValues); };
}

void RemoteConfigService::UseClient(std::shared_ptr<IRemoteConfigClient> client)
{
    // Repeated CreateClient calls share this one object; a null client ends in CreateClient's
    // unavailable fallback.
    m_Factory = [client = std::move(client)](Runtime&) { return client; };
}

} // namespace Engine
