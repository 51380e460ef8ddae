// The runtime's source of remote configuration clients. The game's remote configuration manager asks it
// for its client; the frontend (or a test) says beforehand what that client is:
//   SetFactory(f)    clients made by f (the desktop's file client, the browser's fetch client)
//   UseUnavailable() no source: the dependency check reports the service unavailable (--no-remote)
//   UseMemory(json)  values held in memory
//   UseClient(c)     one given client (tests keep a pointer to script it)
// A fresh Runtime serves an available in-memory client with no remote values.
#pragma once

#include "engine/clients/remote_config/remote_config_client.h"
#include "engine/clients/remote_config/remote_config_main_thread.h"
#include "engine/core/runtime.h"
#include "engine/storage/json.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Engine
{

class RemoteConfigService : public RuntimeService
{
public:
    using Factory = std::function<std::shared_ptr<IRemoteConfigClient>(Runtime&)>;

    explicit RemoteConfigService(Runtime& runtime);
    ~RemoteConfigService() override;

    // A client made by the current factory; never null (an unavailable client stands in for a factory
    // that makes none).
    std::shared_ptr<IRemoteConfigClient> CreateClient();

    // Null puts the default back.
    void SetFactory(Factory factory);
    void UseUnavailable();
    void UseMemory(Json remoteValues);
    void UseClient(std::shared_ptr<IRemoteConfigClient> client);

    // Shared with the clients: closed when this service ends, before the main-thread queue goes.
    const std::shared_ptr<RemoteConfigMainThread>& MainThreadLink() const { return m_MainThread; }

private:
    Runtime& m_Runtime;
    std::shared_ptr<RemoteConfigMainThread> m_MainThread;
    Factory m_Factory;
};

} // namespace Engine
