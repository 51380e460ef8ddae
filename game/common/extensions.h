// The static conversions between grid cells, world positions and directions that the board, the balls,
// the map builder and the level editor share. Two classes carry the name Extensions: the grid helpers in
// Ostrin and the direction helpers in the global namespace. They live together here because MoveTo and
// Value are the same table read two ways, and they must agree: for every cell L and direction d of 1-4,
// MoveTo(L, d) equals ToLocation(ToPosition(L) + Value(d)).
#pragma once

#include "game/common/e_direction.h"
#include "game/common/location.h"

#include <glm/vec3.hpp>

namespace Ostrin
{

class Extensions
{
public:
    // The cell whose centre is nearest to position, ignoring its height (position.y). A coordinate exactly
    // halfway between two cells goes to the even one (0.5 -> 0, 1.5 -> 2, -1.5 -> -2). Coordinates beyond
    // the 32-bit range stop at its ends; NaN reads as 0.
    static Location ToLocation(const glm::vec3& position);
    // The centre of the cell: (X, 0, Y). Inline: a board places every cell and tile through it.
    static glm::vec3 ToPosition(const Location& location)
    {
        return glm::vec3(static_cast<float>(location.X), 0.0f, static_cast<float>(location.Y));
    }
    // A new cell one step from location in direction; an equal new cell for None or a value outside 1-4.
    // Inline: every slide and every search step walks the grid through it.
    static Location MoveTo(const Location& location, EDirection direction)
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

private:
    // Steps wrap at the ends of the 32-bit range instead of overflowing; no board comes near them.
    static std::int32_t Step(std::int32_t value, int delta)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                         static_cast<std::uint32_t>(delta));
    }
};

} // namespace Ostrin

class Extensions
{
public:
    // The world unit vector of the direction; the zero vector for None or a value outside 1-4.
    static glm::vec3 Value(EDirection direction);
    // Forward <-> Back, Right <-> Left; None for None and for any value outside 1-4.
    static EDirection OppositeDirection(EDirection direction);
};
