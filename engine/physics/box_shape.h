// A box in an object's local space: a centre, a size and a turn about that centre, hit by rays once it is
// placed in the world by a local-to-world matrix. A box collider is one of these on its object; a caller
// that knows where its boxes lie (a grid of cells) tests them itself, without a collider per box.
#pragma once

#include "engine/physics/ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace Engine
{

struct BoxShape
{
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f}; // unit length

    struct Hit
    {
        glm::vec3 Point;
        glm::vec3 Normal; // world space, unit length, facing the ray
        float Distance;
    };
    // The first point of the box, placed by toWorld, along the ray within maxDistance (world units), if
    // any. The box is solid: a ray that starts inside it does not hit it.
    std::optional<Hit> Intersect(const glm::mat4& toWorld, const Ray& ray, float maxDistance) const;
};

} // namespace Engine
