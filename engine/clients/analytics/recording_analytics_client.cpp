/*
 * Keeps a bounded history of events: Record appends at the back and drops from the front once
 * full, and Names copies the names out in that order.
 */
#include "engine/clients/analytics/recording_analytics_client.h"

#include <stdexcept>

namespace Engine
{

std::vector<std::string> RecordingAnalyticsClient::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_Events.size());
    for (const AnalyticsEvent& e : m_Events)
        names.push_back(e.Name);
    return names;
}

void RecordingAnalyticsClient::Record(const AnalyticsEvent& event)
{
    if (m_Failure)
        throw std::runtime_error(*m_Failure);
    // With capacity 0 an empty deque would already count as full below, and pop_front on it is
    // undefined.
    if (m_Capacity == 0)
        return;
    if (m_Events.size() == m_Capacity)
        m_Events.pop_front();
    m_Events.push_back(event);
}

} // namespace Engine
