// A remote configuration client whose remote values are held in memory: the default of a fresh Runtime
// (available, nothing configured remotely) and the scripted client of tests. A test can set what the
// dependency check reports, what the next fetches end with, and hold completions back until it releases
// them. Completions reach the main thread through the runtime's queue, like every client's.
#pragma once

#include "engine/clients/remote_config/remote_config_client_base.h"
#include "engine/storage/json.h"

#include <vector>

namespace Engine
{

class MemoryRemoteConfigClient : public RemoteConfigClientBase
{
public:
    explicit MemoryRemoteConfigClient(Runtime& runtime, Json remoteValues = Json::object());

    // What later reads of the source find: an object of key to value (anything else fails the fetch).
    void SetRemoteValues(Json remoteValues) { m_RemoteValues = std::move(remoteValues); }
    void SetDependencyStatus(RemoteConfigDependencyStatus status) { m_Dependency = status; }
    // How the reads of the source end from now on; Success reads the remote values.
    void SetFetchOutcome(RemoteConfigFetchStatus outcome) { m_Outcome = outcome; }

    // While held, dependency checks and reads of the source wait for ReleaseHeld.
    void SetHoldCompletions(bool hold) { m_Hold = hold; }
    // Lets everything held go (in the order it was asked for); it completes at the next queue drain.
    std::size_t ReleaseHeld();
    std::size_t HeldCount() const { return m_Held.size(); }

    void CheckDependencies(DependencyCallback done) override;

protected:
    RemoteConfigDependencyStatus DependencyStatus() const override { return m_Dependency; }
    void ReadSource(Deliver deliver) override;

private:
    RemoteConfigSourceResult ReadNow() const;

    Json m_RemoteValues;
    RemoteConfigDependencyStatus m_Dependency = RemoteConfigDependencyStatus::Available;
    RemoteConfigFetchStatus m_Outcome = RemoteConfigFetchStatus::Success;
    bool m_Hold = false;
    std::vector<std::function<void()>> m_Held;
};

} // namespace Engine
