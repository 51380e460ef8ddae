#include "engine/physics/box_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine
{

std::optional<BoxShape::Hit> BoxShape::Intersect(const glm::mat4& toWorld, const Ray& ray,
                                                 float maxDistance) const
{
    if (!(maxDistance >= 0.0f))
        return std::nullopt;
    // A cheap test first, as most boxes a ray is tried against are far from it: the ray must pass through
    // the box's bounding sphere, in front of its origin and within reach.
    // Squared lengths first: the square roots are only needed by the few boxes the ray passes near.
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(Center, 1.0f));
    const glm::vec3 half = glm::abs(Size) * 0.5f;
    const auto squared = [](const glm::vec4& column)
    { return glm::dot(glm::vec3(column), glm::vec3(column)); };
    const float radiusSquared =
        glm::dot(half, half) * std::max({squared(toWorld[0]), squared(toWorld[1]), squared(toWorld[2])});
    const glm::vec3 toCentre = centre - ray.Origin;
    const float along = glm::dot(toCentre, ray.Direction);
    const glm::vec3 across = toCentre - ray.Direction * along;
    if (glm::dot(across, across) > radiusSquared * 1.0001f + 1e-6f)
        return std::nullopt;
    const float radius = std::sqrt(radiusSquared);
    if (along < -radius || along - radius > maxDistance)
        return std::nullopt;
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f)
        return std::nullopt; // flattened to nothing by a zero scale
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // Into the box's own space: about its centre, turned back by its rotation (a turn keeps lengths, so t
    // below stays the world distance).
    const glm::quat unturn = glm::conjugate(Rotation);
    const glm::vec3 origin = unturn * (glm::vec3(toLocal * glm::vec4(ray.Origin, 1.0f)) - Center);
    const glm::vec3 direction = unturn * glm::vec3(toLocal * glm::vec4(ray.Direction, 0.0f));

    // Slabs in the box's own space; t is in units of the local direction, the same parameter as along the
    // world ray, so the world distance of the hit is t itself.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::abs(direction[axis]) < 1e-12f)
        {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        float sign = -1.0f; // entering through the negative face
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear)
        {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar)
            return std::nullopt;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance)
        return std::nullopt; // behind the ray, too far, or the ray starts inside
    glm::vec3 localNormal(0.0f);
    localNormal[nearAxis] = nearSign;
    const glm::vec3 worldNormal =
        glm::normalize(glm::transpose(glm::mat3(toLocal)) * (Rotation * localNormal));
    return Hit{ray.GetPoint(tNear), worldNormal, tNear};
}

} // namespace Engine
