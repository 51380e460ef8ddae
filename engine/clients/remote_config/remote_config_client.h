// The client of a remote configuration service. Implementations: the frontends' file and fetch clients
// (app/native, app/web), UnavailableRemoteConfigClient (no source), MemoryRemoteConfigClient (in memory,
// scripted by tests; also the default of a fresh Runtime). The client a game component should use comes
// from RemoteConfigService::CreateClient().
//
// Completions: CheckDependencies and Fetch never call back inside the call. Their callbacks run later on
// the main thread, as work of the runtime's main-thread queue (frame step 8), whichever thread did the work.
// Every other operation is called from the main thread.
#pragma once

#include "engine/clients/remote_config/remote_config_value.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

// The result of the dependency check; only Available means the client may be used.
enum class RemoteConfigDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* RemoteConfigDependencyStatusName(RemoteConfigDependencyStatus status);

enum class RemoteConfigFetchStatus
{
    Success,
    Failure,
    Pending, // no fetch has ended yet, or the last one ended without an answer
};

enum class RemoteConfigFetchFailureReason
{
    None,
    Invalid,   // no source, or a source that is not a JSON object of key to value
    Throttled, // reserved for services that refuse frequent fetches
    Error,     // the source could not be read
};

struct RemoteConfigFetchInfo
{
    RemoteConfigFetchStatus Status = RemoteConfigFetchStatus::Pending;
    RemoteConfigFetchFailureReason FailureReason = RemoteConfigFetchFailureReason::None;
    // Unscaled runtime seconds at which the values now fetched were requested; negative before any.
    double FetchTime = -1.0;
};

// In-app defaults in the order they were registered; a later entry for the same key wins.
using RemoteConfigDefaults = std::vector<std::pair<std::string, RemoteConfigValue>>;

class IRemoteConfigClient
{
public:
    using DependencyCallback = std::function<void(RemoteConfigDependencyStatus)>;
    using FetchCallback = std::function<void()>;

    virtual ~IRemoteConfigClient() = default;

    virtual void CheckDependencies(DependencyCallback done) = 0;
    // Replaces the in-app defaults: what GetValue answers for a key that no activated value covers.
    virtual void SetDefaults(const RemoteConfigDefaults& defaults) = 0;
    // Fetches the remote values unless the last successful fetch is younger than cacheExpiration; done
    // runs once when the fetch has ended, successful or not (see LastFetchInfo). Fetched values are held
    // apart until Activate.
    virtual void Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    virtual RemoteConfigFetchInfo LastFetchInfo() const = 0;
    // Makes the last fetched values the ones answered from now on. False when nothing new was waiting.
    virtual bool Activate() = 0;
    // The activated value of the key, else its in-app default, else none.
    virtual std::optional<RemoteConfigValue> GetValue(const std::string& key) const = 0;
};

} // namespace Engine
