/*
 * Keeps a collider's box and its entry in the runtime's registry, and tells the physics world when
 * either changes. The setters report through Changed; OnEnable and OnDisable report directly and
 * also start and stop watching the transform.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/render/component_registry.h"

namespace Engine
{

std::optional<BoxCollider::Hit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const
{
    return m_Box.Intersect(GetTransform().LocalToWorld(), ray, maxDistance);
}

void BoxCollider::SetCenter(glm::vec3 center)
{
    m_Box.Center = center;
    Changed();
}

void BoxCollider::SetSize(glm::vec3 size)
{
    m_Box.Size = size;
    Changed();
}

void BoxCollider::SetRotation(glm::quat rotation)
{
    // Only a unit quaternion is a pure rotation, so input of another length is scaled to 1 first.
    m_Box.Rotation = glm::normalize(rotation);
    Changed();
}

void BoxCollider::Changed()
{
    // Without a registry slot there is nothing to report; OnEnable reports anyway, so earlier
    // edits are not missed.
    if (m_RegistrySlot != ComponentRegistry<BoxCollider>::NoSlot)
        PhysicsWorld::Of(Object().GetScene().GetRuntime()).CollidersChanged();
}

void BoxCollider::OnEnable()
{
    Runtime& runtime = Object().GetScene().GetRuntime();
    // Colliders are what presses are sent through, so the world must exist.
    PhysicsWorld::Of(runtime).CollidersChanged();
    ComponentRegistry<BoxCollider>::Of(runtime).Add(*this, m_RegistrySlot);
    GetTransform().Watch();
}

void BoxCollider::OnDisable()
{
    Runtime& runtime = Object().GetScene().GetRuntime();
    GetTransform().Unwatch();
    ComponentRegistry<BoxCollider>::Of(runtime).Remove(m_RegistrySlot);
    PhysicsWorld::Of(runtime).CollidersChanged();
}

} // namespace Engine
