// An analytics client that sends nothing: it keeps the latest events for tests and tools. It can be told to
// fail, so that a caller's handling of a client failure can be exercised.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

class RecordingAnalyticsClient : public Castable<RecordingAnalyticsClient, IAnalyticsClient>
{
public:
    // Keeps at most capacity events, dropping the oldest, so a long session does not grow without end.
    explicit RecordingAnalyticsClient(std::size_t capacity = 1024) : m_Capacity(capacity) {}

    const std::deque<AnalyticsEvent>& Events() const { return m_Events; }
    // The name of every kept event, oldest first.
    std::vector<std::string> Names() const;
    void Clear() { m_Events.clear(); }

    // While set, every event is refused with a std::runtime_error of that message and is not kept.
    void SetFailure(std::optional<std::string> message) { m_Failure = std::move(message); }

protected:
    void Record(const AnalyticsEvent& event) override;

private:
    std::size_t m_Capacity;
    std::deque<AnalyticsEvent> m_Events;
    std::optional<std::string> m_Failure;
};

} // namespace Engine
