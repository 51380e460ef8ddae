// A half-line in world space: an origin and a unit direction.
#pragma once

#include "engine/core/same_bits.h"

#include <glm/glm.hpp>

namespace Engine
{

struct Ray
{
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +z.
    Ray(glm::vec3 origin, glm::vec3 direction) : Origin(origin)
    {
        const float length = glm::length(direction);
        Direction = length > 0.0f ? direction / length : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

// Whether two casts, each a ray and a reach, are the same to the bit: a cast kept from before then
// answers as a new one would.
inline bool SameCast(const Ray& a, float aReach, const Ray& b, float bReach)
{
    return SameBits(a.Origin, b.Origin) && SameBits(a.Direction, b.Direction) && SameBits(aReach, bReach);
}

} // namespace Engine
