// One parameter of an analytics event: a name and either a 64-bit integer or a text.
#pragma once

#include "engine/storage/json.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine
{

struct AnalyticsParameter
{
    std::string Name;
    std::variant<std::int64_t, std::string> Value;

    static AnalyticsParameter Int(std::string name, std::int64_t value) { return {std::move(name), value}; }
    static AnalyticsParameter Text(std::string name, std::string value)
    {
        return {std::move(name), std::move(value)};
    }

    bool IsInt() const { return std::holds_alternative<std::int64_t>(Value); }
    std::int64_t IntValue() const { return IsInt() ? std::get<std::int64_t>(Value) : 0; }
    // The text value, or empty for an integer parameter.
    const std::string& TextValue() const;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// {"name": value, ...} in parameter order; a later parameter of the same name replaces the earlier value.
Json AnalyticsParametersJson(const std::vector<AnalyticsParameter>& parameters);

} // namespace Engine
