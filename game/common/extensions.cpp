/*
 * Rounds world positions to grid cells and maps directions to unit vectors and to their opposites.
 * It keeps no state, and a direction outside the four falls through to the zero vector or None.
 */
#include "game/common/extensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// Round half to even without relying on the floating-point environment's rounding mode, and without a
// library call: a board asks this for every cell it builds.
std::int32_t RoundToCell(float value)
{
    // NaN fails every comparison and has no defined integer conversion, so it is taken out first.
    if (std::isnan(value))
        return 0;
    const double v = static_cast<double>(value);
    constexpr double limit = 2147483648.0; // 2^31
    // Infinities stop here too. What passes lies within the 32-bit range, so the cast to 64 bits
    // below is defined.
    if (!(std::abs(v) < limit))
        return v < 0.0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    // The fraction keeps the sign of v. For -1.5, whole is -1 and odd and the fraction is -0.5, so
    // the result is -2; for 2.5, whole is 2 and even, so it stays 2.
    const auto whole = static_cast<std::int64_t>(v);        // toward zero
    const double fraction = v - static_cast<double>(whole); // exact
    const bool odd = (whole & 1) != 0;
    std::int64_t rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && odd))
        ++rounded;
    else if (fraction < -0.5 || (fraction == -0.5 && odd))
        --rounded;
    if (rounded > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

namespace Ostrin
{

Location Extensions::ToLocation(const glm::vec3& position)
{
    return Location(RoundToCell(position.x), RoundToCell(position.z));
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
