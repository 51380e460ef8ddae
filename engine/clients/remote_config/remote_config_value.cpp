/*
 * Converts one stored JSON value to text, an integer or a double, giving none when the form does
 * not fit. Numeric text goes through ParseWhole, which strips blanks and accepts only a number
 * that fills the rest.
 */
#include "engine/clients/remote_config/remote_config_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine
{

namespace
{

// The whole text must be the number; surrounding blanks are allowed, nothing else.
std::string_view Trimmed(const std::string& text)
{
    // The view points into the caller's string and is valid only while that string lives.
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t' || view.front() == '\n'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t' || view.back() == '\n'))
        view.remove_suffix(1);
    return view;
}

template <class T>
std::optional<T> ParseWhole(const std::string& text)
{
    std::string_view view = Trimmed(text);
    // std::from_chars does not accept a leading plus, so " +42 " is cut to "42" before parsing.
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The error covers missing digits and overflow. The end check rejects leftovers: "12.5" read
    // as an integer stops at the point and gives none.
    if (error != std::errc() || end != view.data() + view.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> RemoteConfigValue::AsString() const
{
    if (m_Value.is_string())
        return m_Value.get<std::string>();
    if (m_Value.is_null() || m_Value.is_discarded())
        return std::nullopt;
    return m_Value.dump();
}

std::optional<std::int64_t> RemoteConfigValue::AsInt64() const
{
    // Unsigned values come first because they also count as integers in the check below; one above
    // 9223372036854775807 would not fit the signed result.
    if (m_Value.is_number_unsigned())
    {
        const auto value = m_Value.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (m_Value.is_number_integer())
        return m_Value.get<std::int64_t>();
    if (m_Value.is_string())
        return ParseWhole<std::int64_t>(m_Value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::AsDouble() const
{
    if (m_Value.is_number())
        return m_Value.get<double>();
    if (m_Value.is_string())
    {
        std::optional<double> value = ParseWhole<double>(m_Value.get_ref<const std::string&>());
        // std::from_chars also accepts "inf" and "nan" as doubles, so these are turned away here.
        if (value && std::isfinite(*value))
            return value;
    }
    return std::nullopt;
}

} // namespace Engine
