// A box that ray casts can hit: a centre, a size and a turn about that centre in the object's local space,
// placed, turned and scaled with its transform. Enabled colliders on active objects take part; the box is a
// solid shape, so a ray that starts inside it does not hit it. The physics world hears of every change that
// can change a cast: the box set anew, the collider enabled or disabled, its object or an ancestor moved.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/ray.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>

namespace Engine
{

class BoxCollider final : public Component
{
public:
    BoxCollider() { UseFrameHooks(NoFrameHooks); }
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) : m_Center(center), m_Size(size)
    {
        UseFrameHooks(NoFrameHooks);
    }

    glm::vec3 Center() const { return m_Center; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return m_Size; }
    void SetSize(glm::vec3 size);
    // The box's own turn in the object's space, about its centre (none by default).
    glm::quat Rotation() const { return m_Rotation; }
    void SetRotation(glm::quat rotation);

    struct Hit
    {
        glm::vec3 Point;
        glm::vec3 Normal; // world space, unit length, facing the ray
        float Distance;
    };
    // The first point of the box along the ray within maxDistance (world units), if any.
    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
};

} // namespace Engine
