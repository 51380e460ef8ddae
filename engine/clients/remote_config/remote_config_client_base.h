// What every remote configuration client shares: the in-app defaults, the fetched values held apart until
// activation, the activated ones, the last fetch's status and the fetch cache. A concrete client says
// whether it is available and how its source is read; the read may finish on any thread, and its result
// is applied on the main thread before the fetch's completion runs.
#pragma once

#include "engine/clients/remote_config/remote_config_client.h"
#include "engine/clients/remote_config/remote_config_main_thread.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace Engine
{

class Runtime;
struct Time;

// The outcome of one read of a client's source.
struct RemoteConfigSourceResult
{
    RemoteConfigFetchStatus Status = RemoteConfigFetchStatus::Failure;
    RemoteConfigFetchFailureReason FailureReason = RemoteConfigFetchFailureReason::Error;
    std::map<std::string, RemoteConfigValue> Values; // the whole remote set, on success
    std::string Problem;                             // for the log, on failure

    static RemoteConfigSourceResult Success(std::map<std::string, RemoteConfigValue> values);
    static RemoteConfigSourceResult Failure(RemoteConfigFetchFailureReason reason, std::string problem);
    static RemoteConfigSourceResult Pending();
};

// Reads a JSON object of key to value; anything else fails with a reason naming sourceName.
RemoteConfigSourceResult ParseRemoteConfigDocument(const std::string& text, const std::string& sourceName);

class RemoteConfigClientBase : public IRemoteConfigClient
{
public:
    explicit RemoteConfigClientBase(Runtime& runtime);
    ~RemoteConfigClientBase() override;

    void CheckDependencies(DependencyCallback done) override;
    void SetDefaults(const RemoteConfigDefaults& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    RemoteConfigFetchInfo LastFetchInfo() const override;
    bool Activate() override;
    std::optional<RemoteConfigValue> GetValue(const std::string& key) const override;

    // Bookkeeping for tests and the headless runner.
    std::size_t FetchCount() const { return m_State->FetchCount; }
    std::size_t SourceReadCount() const { return m_State->SourceReads; }
    std::size_t ActivationCount() const { return m_State->Activations; }
    std::chrono::seconds LastCacheExpiration() const { return m_State->LastCacheExpiration; }
    const std::map<std::string, RemoteConfigValue>& Defaults() const { return m_State->Defaults; }

protected:
    using Deliver = std::function<void(RemoteConfigSourceResult)>;

    virtual RemoteConfigDependencyStatus DependencyStatus() const = 0;
    // Starts one read of the source; deliver must be called exactly once, from any thread.
    virtual void ReadSource(Deliver deliver) = 0;
    // Runs work on the main thread at the next drain of the queue; dropped once the runtime is going.
    bool PostToMainThread(std::function<void()> work) const { return m_MainThread->Post(std::move(work)); }
    // Unscaled seconds of the runtime this client serves.
    double Now() const;

private:
    // Main-thread state, shared with completions in flight so that they can tell the client has gone.
    struct State
    {
        std::map<std::string, RemoteConfigValue> Defaults;
        std::map<std::string, RemoteConfigValue> Active;
        std::optional<std::map<std::string, RemoteConfigValue>> Fetched; // waiting for Activate
        RemoteConfigFetchInfo Info;
        double LastSuccessRequestTime = -1.0;
        std::size_t FetchCount = 0;
        std::size_t SourceReads = 0;
        std::size_t Activations = 0;
        std::chrono::seconds LastCacheExpiration{0};
    };
    static void Apply(State& state, RemoteConfigSourceResult result, double requestTime);

    std::shared_ptr<RemoteConfigMainThread> m_MainThread;
    const Time* m_Time;
    std::shared_ptr<State> m_State;
};

} // namespace Engine
