// The runtime's physics: ray casts against the enabled box colliders, and the press on a collider.
//
// Pointer presses: in frame step 1, after the interface has had the pointer, a press that went down this
// frame is cast from the main camera through the pointer (as far as the camera sees), and the object of
// the first collider hit gets OnMouseDown (Runtime::SendMouseDown). As in the usual engine this happens
// whether or not the interface took the press too; with BlockPressesOverInterface set, a press over an
// interface element that takes the pointer (a button, a panel) is not sent on to the world behind it.
#pragma once

#include "engine/core/runtime.h"
#include "engine/physics/ray.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine
{

class BoxCollider;

struct RaycastHit
{
    BoxCollider* Collider = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
};

class PhysicsWorld : public RuntimeService
{
public:
    explicit PhysicsWorld(Runtime& runtime);
    static PhysicsWorld& Of(Runtime& runtime) { return runtime.Service<PhysicsWorld>(); }
    static PhysicsWorld& Current() { return Of(Runtime::Current()); }

    // The nearest collider the ray meets within maxDistance; of two at the same distance, the one enabled
    // first. A ray that starts inside a box does not hit that box. Asked again with the same ray and
    // distance while no collider has changed, it answers from the last cast without testing the boxes.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Every collider the ray meets within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                       float maxDistance = std::numeric_limits<float>::infinity()) const;

    bool BlockPressesOverInterface = false;

    // Frame step 1; runs from the runtime's Input hook.
    void DispatchMouseDown();

    // A collider was enabled or disabled, or its box was set (BoxCollider calls this; moves of their
    // objects reach the world through Runtime::WatchedMoves).
    void CollidersChanged() { ++m_ColliderChanges; }

private:
    struct LastCast
    {
        bool Valid = false;
        Ray Cast;
        float MaxDistance = 0.0f;
        std::uint64_t ColliderChanges = 0;
        std::uint64_t Moves = 0;
        std::optional<RaycastHit> Hit;
    };
    bool SameCast(const Ray& ray, float maxDistance) const;

    Runtime& m_Runtime;
    std::uint64_t m_ColliderChanges = 0;
    mutable LastCast m_Last;
};

} // namespace Engine
