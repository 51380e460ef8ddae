/*
 * Finds a parameter by name, front to back; among equal names the first wins.
 */
#include "engine/clients/analytics/analytics_event.h"

namespace Engine
{

const AnalyticsParameter* AnalyticsEvent::Find(const std::string& name) const
{
    for (const AnalyticsParameter& p : Parameters)
        if (p.Name == name)
            return &p;
    return nullptr;
}

} // namespace Engine
