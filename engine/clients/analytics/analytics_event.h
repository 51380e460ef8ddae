// One logged analytics event as a client sees it: the name and its parameters in order.
#pragma once

#include "engine/clients/analytics/analytics_parameter.h"

#include <string>
#include <vector>

namespace Engine
{

struct AnalyticsEvent
{
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;

    // The parameter of that name, or null.
    const AnalyticsParameter* Find(const std::string& name) const;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

} // namespace Engine
