// A box that ray casts can hit: a centre, a size and a turn about that centre in the object's local space,
// placed, turned and scaled with its transform. Enabled colliders on active objects take part; the box is a
// solid shape, so a ray that starts inside it does not hit it. The physics world hears of every change that
// can change a cast: the box set anew, the collider enabled or disabled, its object or an ancestor moved.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/box_shape.h"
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
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) : m_Box{center, size}
    {
        UseFrameHooks(NoFrameHooks);
    }

    glm::vec3 Center() const { return m_Box.Center; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return m_Box.Size; }
    void SetSize(glm::vec3 size);
    // The box's own turn in the object's space, about its centre (none by default).
    glm::quat Rotation() const { return m_Box.Rotation; }
    void SetRotation(glm::quat rotation);

    using Hit = BoxShape::Hit;
    // The first point of the box along the ray within maxDistance (world units), if any.
    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    BoxShape m_Box;
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
};

} // namespace Engine
