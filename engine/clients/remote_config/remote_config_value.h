// One value of the remote configuration: what the service answers for a key, readable as text, as a
// 64-bit integer or as a double. A read that cannot give the asked form answers none.
#pragma once

#include "engine/storage/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{

class RemoteConfigValue
{
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(Engine::Json value) : m_Value(std::move(value)) {}
    RemoteConfigValue(std::int32_t value) : m_Value(value) {}
    RemoteConfigValue(std::int64_t value) : m_Value(value) {}
    RemoteConfigValue(float value) : m_Value(static_cast<double>(value)) {}
    RemoteConfigValue(double value) : m_Value(value) {}
    RemoteConfigValue(bool value) : m_Value(value) {}
    RemoteConfigValue(std::string value) : m_Value(std::move(value)) {}
    RemoteConfigValue(const char* value) : m_Value(std::string(value)) {}

    // Text as stored; anything else but null in its JSON spelling. None for null.
    std::optional<std::string> AsString() const;
    // Integers, and text that is a whole integer in decimal. None for fractions, booleans, out-of-range
    // numbers and any other text.
    std::optional<std::int64_t> AsInt64() const;
    // Numbers, and text that is a whole finite decimal number. None for booleans and any other text.
    std::optional<double> AsDouble() const;

    const Engine::Json& Json() const { return m_Value; }
    friend bool operator==(const RemoteConfigValue& a, const RemoteConfigValue& b)
    {
        return a.m_Value == b.m_Value;
    }

private:
    Engine::Json m_Value;
};

} // namespace Engine
