/*
 * Reads a parameter's text and gathers parameters into one JSON object, keeping integers as
 * numbers.
 */
#include "engine/clients/analytics/analytics_parameter.h"

namespace Engine
{

const std::string& AnalyticsParameter::TextValue() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string s_Empty;
    return IsInt() ? s_Empty : std::get<std::string>(Value);
}

Json AnalyticsParametersJson(const std::vector<AnalyticsParameter>& parameters)
{
    Json object = Json::object();
    for (const AnalyticsParameter& p : parameters)
    {
        if (p.IsInt())
            object[p.Name] = p.IntValue();
        else
            object[p.Name] = p.TextValue();
    }
    return object;
}

} // namespace Engine
