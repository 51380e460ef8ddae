/*
 * Gives a configuration value as text: a string as stored, a number or boolean in its JSON
 * spelling, and none for other kinds.
 */
#include "engine/clients/remote_config_value.h"

namespace Engine
{

std::optional<std::string> RemoteConfigValue::AsString() const
{
    if (m_Value.is_string())
        return m_Value.get<std::string>();
    if (m_Value.is_number() || m_Value.is_boolean())
        return m_Value.dump();
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfigValue::AsInt64() const
{
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::AsDouble() const
{
    return std::nullopt;
}

} // namespace Engine
