/*
 * Answers dependency checks and source reads from memory, either at once or, while holding is on,
 * from a list of closures that ReleaseHeld runs in order. ReadNow turns the outcome set at that
 * moment into a result.
 */
#include "engine/clients/remote_config/remote_config_memory_client.h"

namespace Engine
{

MemoryRemoteConfigClient::MemoryRemoteConfigClient(Runtime& runtime, Json remoteValues)
    : RemoteConfigClientBase(runtime), m_RemoteValues(std::move(remoteValues))
{
}

RemoteConfigSourceResult MemoryRemoteConfigClient::ReadNow() const
{
    switch (m_Outcome)
    {
    case RemoteConfigFetchStatus::Success:
        // Dumping to text and parsing again puts these values through the same document check as a
        // file's text.
        return ParseRemoteConfigDocument(m_RemoteValues.dump(), "in-memory remote values");
    case RemoteConfigFetchStatus::Failure:
        return RemoteConfigSourceResult::Failure(RemoteConfigFetchFailureReason::Error, {});
    case RemoteConfigFetchStatus::Pending:
        break;
    }
    return RemoteConfigSourceResult::Pending();
}

void MemoryRemoteConfigClient::CheckDependencies(DependencyCallback done)
{
    if (!m_Hold)
    {
        RemoteConfigClientBase::CheckDependencies(std::move(done));
        return;
    }
    // The call names the base class so that a released check is not queued again while holding is
    // still on.
    m_Held.push_back([this, done = std::move(done)]() mutable
                     { RemoteConfigClientBase::CheckDependencies(std::move(done)); });
}

void MemoryRemoteConfigClient::ReadSource(Deliver deliver)
{
    if (!m_Hold)
    {
        deliver(ReadNow());
        return;
    }
    // The outcome is the one in force when the test lets it go.
    m_Held.push_back([this, deliver = std::move(deliver)] { deliver(ReadNow()); });
}

std::size_t MemoryRemoteConfigClient::ReleaseHeld()
{
    std::vector<std::function<void()>> held;
    // Swapping first empties the member, so work that asks for something new while held waits for
    // the next release and cannot grow the vector being walked.
    held.swap(m_Held);
    for (auto& work : held)
        work();
    return held.size();
}

} // namespace Engine
