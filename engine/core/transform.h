// Placement of a scene object: local position, rotation and scale under an optional parent.
// Axes follow the usual game-engine convention: +x right, +y up, +z forward; an object looks along its
// local +z. Euler angles are degrees, applied z, then x, then y.
#pragma once

#include "engine/core/block_pool.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Engine
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return m_Owner; }

    Transform* Parent() const { return m_Parent; }
    // Re-parents keeping the local values (Unity's SetParent(p, false)) unless keepWorld is true.
    void SetParent(Transform* parent, bool keepWorld = false);
    const BlockPool::Vector<Transform*>& Children() const { return m_Children; }
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(glm::vec3 p)
    {
        if (m_FeedsLayout && p != m_LocalPosition)
            NoteLayoutChange();
        m_LocalPosition = p;
        Invalidate(false);
    }
    glm::quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(glm::quat q)
    {
        m_LocalRotation = glm::normalize(q);
        Invalidate();
    }
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(glm::vec3 s)
    {
        if (m_FeedsLayout && s != m_LocalScale)
            NoteLayoutChange();
        m_LocalScale = s;
        Invalidate(false);
    }
    glm::vec3 LocalEulerAngles() const { return ToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Turns so that +z points at the world point and +y stays as close to worldUp as it can.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    // Rotates about the object's own axes by Euler angles in degrees.
    void Rotate(glm::vec3 degrees);

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const
    {
        return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
    }

    // Something on this object that must hear of its moves (a collider) watches it: while watched, the
    // first change of its world matrix (by itself or an ancestor) after the matrix was computed counts one
    // move in the runtime (Runtime::WatchedMoves). Watch and Unwatch come in pairs.
    void Watch() { ++m_Watchers; }
    void Unwatch() { --m_Watchers; }

    // A number that moves on whenever this transform's world placement may have changed: a local
    // position, rotation, scale or parent of it or of an ancestor was set since the number was asked for.
    // An equal number means the world position, rotation and matrix would be worked out the same again.
    std::uint32_t PlacementVersion() const
    {
        if (!m_WorldValid)
            (void)LocalToWorld(); // later changes reach a valid matrix, and count
        return m_Placements;
    }

    // An interface layout was worked out through this transform (engine/ui/rect_transform.h): from now on
    // a change of its local position, its local scale or its parent counts in Runtime::LayoutGeneration.
    void FeedLayout() const { m_FeedsLayout = true; }

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);

private:
    friend class GameObject;
    void DetachFromParent();
    // The world matrix and the world rotation are kept until this transform or an ancestor changes (the
    // rotation only by a turn or a new parent: a sliding ball keeps it). Each is worked out from the
    // parent's, so a child keeps one only while its parent keeps it, and a transform that keeps neither
    // has descendants that keep neither.
    void Invalidate(bool rotationToo = true);
    void NoteLayoutChange() const;

    GameObject& m_Owner;
    Transform* m_Parent = nullptr;
    BlockPool::Vector<Transform*> m_Children;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    mutable glm::mat4 m_World{1.0f};
    mutable glm::mat4 m_WorldInverse{1.0f}; // kept like m_World: a board places hundreds of children
    mutable bool m_WorldValid = false;
    mutable bool m_InverseValid = false; // only ever while m_WorldValid
    mutable glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_RotationValid = false;
    mutable bool m_FeedsLayout = false;
    int m_Watchers = 0;
    std::uint32_t m_Placements = 0; // see PlacementVersion
};

} // namespace Engine
