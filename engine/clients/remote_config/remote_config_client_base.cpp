/*
 * Does the caching, the hand-over to the main thread and the value lookup around DependencyStatus
 * and ReadSource. A result travels from ReadSource through Apply into a waiting set, Activate
 * moves that set into force, and GetValue looks there before the defaults. The data sits in a
 * shared State to which queued callbacks hold only weak references, so a callback that outlives
 * the client does nothing.
 */
#include "engine/clients/remote_config/remote_config_client_base.h"

#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/json.h"

namespace Engine
{

RemoteConfigSourceResult RemoteConfigSourceResult::Success(std::map<std::string, RemoteConfigValue> values)
{
    RemoteConfigSourceResult result;
    result.Status = RemoteConfigFetchStatus::Success;
    result.FailureReason = RemoteConfigFetchFailureReason::None;
    result.Values = std::move(values);
    return result;
}

RemoteConfigSourceResult RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason reason,
                                                           std::string problem)
{
    RemoteConfigSourceResult result;
    result.Status = RemoteConfigFetchStatus::Failure;
    result.FailureReason = reason;
    result.Problem = std::move(problem);
    return result;
}

RemoteConfigSourceResult RemoteConfigSourceResult::Pending()
{
    RemoteConfigSourceResult result;
    result.Status = RemoteConfigFetchStatus::Pending;
    result.FailureReason = RemoteConfigFetchFailureReason::None;
    return result;
}

// Text that does not parse comes back as an Invalid failure, not as a DataError. An empty object
// is a success with no values, and activating it drops the values in force before.
RemoteConfigSourceResult ParseRemoteConfigDocument(const std::string& text, const std::string& sourceName)
{
    // Checked on the raw text, so a document refused for its nesting never reaches the parser.
    if (const std::string problem = JsonNestingProblem(text); !problem.empty())
        return RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason::Invalid,
                                                 sourceName + ": " + problem);
    Json document;
    try
    {
        document = ParseJson(text, sourceName);
    }
    catch (const DataError&)
    {
        return RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason::Invalid,
                                                 sourceName + ": not valid JSON");
    }
    if (!document.is_object())
        return RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason::Invalid,
                                                 sourceName + ": not a JSON object of key to value");
    std::map<std::string, RemoteConfigValue> values;
    for (auto& [key, value] : document.items())
        values.emplace(key, RemoteConfigValue(std::move(value)));
    return RemoteConfigSourceResult::Success(std::move(values));
}

// Only the address of the runtime's time is kept, so that object must outlive every call to Now.
RemoteConfigClientBase::RemoteConfigClientBase(Runtime& runtime)
    : m_MainThread(runtime.Service<RemoteConfigService>().MainThreadLink()), m_Time(&runtime.GetTime()),
      m_State(std::make_shared<State>())
{
}

RemoteConfigClientBase::~RemoteConfigClientBase() = default;

double RemoteConfigClientBase::Now() const
{
    return m_Time->UnscaledTime;
}

void RemoteConfigClientBase::CheckDependencies(DependencyCallback done)
{
    // Read at the time of the call; the callback reports this status even if it has changed by the
    // time it runs.
    const RemoteConfigDependencyStatus status = DependencyStatus();
    std::weak_ptr<State> alive = m_State;
    PostToMainThread(
        [alive, status, done = std::move(done)]
        {
            if (alive.lock() && done)
                done(status);
        });
}

void RemoteConfigClientBase::SetDefaults(const RemoteConfigDefaults& defaults)
{
    // Cleared first, so a key missing from the new list loses its old default.
    m_State->Defaults.clear();
    for (const auto& [key, value] : defaults)
        m_State->Defaults.insert_or_assign(key, value);
}

void RemoteConfigClientBase::Fetch(std::chrono::seconds cacheExpiration, FetchCallback done)
{
    State& state = *m_State;
    ++state.FetchCount;
    state.LastCacheExpiration = cacheExpiration;
    // Age counts from the request, not the answer: values requested at 10 s that arrive at 14 s
    // expire at 70 s under a 60 s expiration.
    const double now = Now();
    std::weak_ptr<State> alive = m_State;
    // The clock is a sum of frame steps, so an age of exactly one expiry can come out a rounding error
    // short of it; within a millisecond of the expiry the values count as expired.
    constexpr double ClockRounding = 1e-3;
    // With a 60 s expiration and a last success requested at 100 s, a fetch at 159.9 s is cached
    // and one at 159.9995 s asks the source. An expiration of 0 always asks. So does a fetch after
    // a failed one, however young the last success is, because Status is then no longer Success.
    const bool cached =
        state.Info.Status == RemoteConfigFetchStatus::Success && state.LastSuccessRequestTime >= 0.0 &&
        now - state.LastSuccessRequestTime + ClockRounding < static_cast<double>(cacheExpiration.count());
    if (cached)
    {
        // The values fetched last are still fresh: the fetch succeeds without asking the source.
        PostToMainThread(
            [alive, done = std::move(done)]
            {
                if (alive.lock() && done)
                    done();
            });
        return;
    }
    ++state.SourceReads;
    // Copied so that the answer can be posted without touching this client, which may be gone by
    // then.
    std::shared_ptr<RemoteConfigMainThread> mainThread = m_MainThread;
    // The answer may come on another thread, so State is touched only in the posted work. The
    // callback moves done out and must therefore be called at most once.
    ReadSource(
        [mainThread, alive, now, done = std::move(done)](RemoteConfigSourceResult result) mutable
        {
            mainThread->Post(
                [alive, now, done = std::move(done), result = std::move(result)]() mutable
                {
                    // This shared reference keeps State alive through Apply and done, even if done
                    // destroys the client.
                    std::shared_ptr<State> state = alive.lock();
                    if (!state)
                        return;
                    Apply(*state, std::move(result), now);
                    if (done)
                        done();
                });
        });
}

// Only a success touches the waiting set, and it replaces the whole set: after two successful
// fetches without an Activate between them, the first one's values are lost. After a failure or a
// pending result, an earlier waiting set can still be activated.
void RemoteConfigClientBase::Apply(State& state, RemoteConfigSourceResult result, double requestTime)
{
    switch (result.Status)
    {
    case RemoteConfigFetchStatus::Success:
        state.Fetched = std::move(result.Values);
        state.Info = {RemoteConfigFetchStatus::Success, RemoteConfigFetchFailureReason::None, requestTime};
        state.LastSuccessRequestTime = requestTime;
        break;
    case RemoteConfigFetchStatus::Failure:
        // The values in force stay; so does the time of the values last fetched.
        state.Info.Status = RemoteConfigFetchStatus::Failure;
        state.Info.FailureReason = result.FailureReason;
        if (!result.Problem.empty())
            Log::Warning("Remote configuration: " + result.Problem);
        break;
    case RemoteConfigFetchStatus::Pending:
        state.Info.Status = RemoteConfigFetchStatus::Pending;
        state.Info.FailureReason = RemoteConfigFetchFailureReason::None;
        break;
    }
}

RemoteConfigFetchInfo RemoteConfigClientBase::LastFetchInfo() const
{
    return m_State->Info;
}

// Replaces the active values as a whole, so a key absent from the new set falls back to its
// default. After a cached fetch this returns false unless an earlier set is still waiting.
bool RemoteConfigClientBase::Activate()
{
    if (!m_State->Fetched)
        return false;
    m_State->Active = std::move(*m_State->Fetched);
    // A moved-from optional still holds a value, so without the reset the next Activate would put
    // the emptied set in force.
    m_State->Fetched.reset();
    ++m_State->Activations;
    return true;
}

std::optional<RemoteConfigValue> RemoteConfigClientBase::GetValue(const std::string& key) const
{
    // Presence decides, not content: a key fetched as JSON null still hides its default.
    if (auto it = m_State->Active.find(key); it != m_State->Active.end())
        return it->second;
    if (auto it = m_State->Defaults.find(key); it != m_State->Defaults.end())
        return it->second;
    return std::nullopt;
}

} // namespace Engine
