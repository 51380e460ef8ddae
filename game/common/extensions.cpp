#include "game/common/extensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// Round half to even without relying on the floating-point environment's rounding mode.
std::int32_t RoundToCell(float value)
{
    if (std::isnan(value))
        return 0;
    const double v = static_cast<double>(value);
    double rounded = std::floor(v + 0.5);
    if (rounded - v == 0.5 && std::fmod(rounded, 2.0) != 0.0)
        rounded -= 1.0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (rounded <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// Steps wrap at the ends of the 32-bit range instead of overflowing; no board comes near them.
std::int32_t Step(std::int32_t value, int delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}
} // namespace

namespace Ostrin
{

Location Extensions::ToLocation(const glm::vec3& position)
{
    return Location(RoundToCell(position.x), RoundToCell(position.z));
}

glm::vec3 Extensions::ToPosition(const Location& location)
{
    return glm::vec3(static_cast<float>(location.X), 0.0f, static_cast<float>(location.Y));
}

Location Extensions::MoveTo(const Location& location, EDirection direction)
{
    switch (direction)
    {
    case EDirection::Forward:
        return Location(location.X, Step(location.Y, 1));
    case EDirection::Right:
        return Location(Step(location.X, 1), location.Y);
    case EDirection::Back:
        return Location(location.X, Step(location.Y, -1));
    case EDirection::Left:
        return Location(Step(location.X, -1), location.Y);
    default:
        return location.Clone();
    }
}

} // namespace Ostrin

glm::vec3 Extensions::Value(EDirection direction)
{
    switch (direction)
    {
    case EDirection::Forward:
        return glm::vec3(0.0f, 0.0f, 1.0f);
    case EDirection::Right:
        return glm::vec3(1.0f, 0.0f, 0.0f);
    case EDirection::Back:
        return glm::vec3(0.0f, 0.0f, -1.0f);
    case EDirection::Left:
        return glm::vec3(-1.0f, 0.0f, 0.0f);
    default:
        return glm::vec3(0.0f);
    }
}

EDirection Extensions::OppositeDirection(EDirection direction)
{
    switch (direction)
    {
    case EDirection::Forward:
        return EDirection::Back;
    case EDirection::Back:
        return EDirection::Forward;
    case EDirection::Right:
        return EDirection::Left;
    case EDirection::Left:
        return EDirection::Right;
    default:
        return EDirection::None;
    }
}
