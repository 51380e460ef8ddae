/*
 * Turns local placement under a parent into world placement and back. Local position, rotation and
 * scale are the stored truth; changing one clears the world results that depend on it down the
 * subtree. The next getter works them out again, climbing to the nearest ancestor that still has
 * its own and storing results on the way back. World-space setters convert into the parent's space
 * and store a local value. Clearing also counts moves, so code that writes a local field or the
 * parent must call Invalidate.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    // A parent taken from this transform's own subtree would close a loop, and the walks up the
    // parent chain would never end.
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    // Read before the detach, while the old parent still counts. Scale is not carried over: a root
    // put under a parent scaled by 2 doubles in size even with keepWorld.
    const glm::vec3 worldPos = keepWorld ? Position() : glm::vec3(0.0f);
    const glm::quat worldRot = keepWorld ? Rotation() : glm::quat();
    DetachFromParent();
    m_Parent = parent;
    if (m_FeedsLayout)
        NoteLayoutChange();
    // DetachFromParent clears the kept results only when there was an old parent; a former root
    // relies on this call.
    Invalidate();
    if (m_Parent)
        m_Parent->m_Children.push_back(this);
    if (keepWorld)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    m_Owner.OnParentChanged();
}

void Transform::DetachFromParent()
{
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
    if (m_FeedsLayout)
        NoteLayoutChange();
    Invalidate();
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::NoteLayoutChange() const
{
    m_Owner.GetScene().GetRuntime().NoteLayoutChange();
}

void Transform::Invalidate(bool rotationToo)
{
    // Stopping here is sound because descendants keep nothing that this transform lacks. A move
    // without a turn stops at a stale matrix even if the rotation is still kept, since that
    // rotation stays right.
    if (!m_WorldValid && !(rotationToo && m_RotationValid))
        return;
    // A move counts when a matrix that was worked out goes stale; the rotation alone is not watched.
    if (m_WorldValid)
    {
        ++m_Placements;
        if (m_Watchers > 0)
            m_Owner.GetScene().GetRuntime().NoteWatchedMove();
    }
    m_WorldValid = false;
    m_InverseValid = false;
    m_RotationValid = m_RotationValid && !rotationToo;
    for (Transform* child : m_Children)
        child->Invalidate(rotationToo);
}

namespace
{
// Both matrices are translation-rotation-scale, so their last rows are 0 0 0 1 and the product needs only
// the upper three rows of a; the sums run in the same order as a full product, for the same result.
glm::mat4 MultiplyAffine(const glm::mat4& a, const glm::mat4& b)
{
    glm::mat4 out;
    for (int i = 0; i < 3; ++i)
        out[i] = a[0] * b[i].x + a[1] * b[i].y + a[2] * b[i].z;
    out[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return out;
}
} // namespace

glm::mat4 Transform::LocalToWorld() const
{
    if (m_WorldValid)
        return m_World;
    const glm::mat3 rotation = glm::mat3_cast(m_LocalRotation);
    const glm::mat4 local(glm::vec4(rotation[0] * m_LocalScale.x, 0.0f),
                          glm::vec4(rotation[1] * m_LocalScale.y, 0.0f),
                          glm::vec4(rotation[2] * m_LocalScale.z, 0.0f), glm::vec4(m_LocalPosition, 1.0f));
    // The parent's matrix is fetched first, which makes it valid before this one is marked so;
    // Invalidate depends on that order.
    m_World = m_Parent ? MultiplyAffine(m_Parent->LocalToWorld(), local) : local;
    m_WorldValid = true;
    return m_World;
}

glm::mat4 Transform::WorldToLocal() const
{
    // The inverse of an affine matrix: the inverse of its 3x3 part, and the translation taken back by it.
    const glm::mat4 world = LocalToWorld();
    if (m_InverseValid)
        return m_WorldInverse;
    const glm::mat3 inverse = glm::inverse(glm::mat3(world));
    // With scale 2 and position x = 4 the translation becomes -(0.5 * 4) = -2, so world x = 6 maps
    // to 3 - 2 = 1.
    m_WorldInverse =
        glm::mat4(glm::vec4(inverse[0], 0.0f), glm::vec4(inverse[1], 0.0f), glm::vec4(inverse[2], 0.0f),
                  glm::vec4(-(inverse * glm::vec3(world[3])), 1.0f));
    m_InverseValid = true;
    return m_WorldInverse;
}

glm::vec3 Transform::Position() const
{
    return m_Parent ? glm::vec3(m_Parent->LocalToWorld() * glm::vec4(m_LocalPosition, 1.0f))
                    : m_LocalPosition;
}

void Transform::SetPosition(glm::vec3 world)
{
    SetLocalPosition(m_Parent ? glm::vec3(m_Parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::Rotation() const
{
    if (!m_RotationValid)
    {
        m_Rotation = m_Parent ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation;
        m_RotationValid = true;
    }
    return m_Rotation;
}

void Transform::SetRotation(glm::quat world)
{
    // Takes the parent's turn off the left: under a parent turned 90 degrees about y, a world turn
    // of 120 stores 30.
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->Rotation()) * world : world);
    Invalidate();
}

glm::vec3 Transform::LossyScale() const
{
    // Multiplies per axis and ignores rotation, so it is exact only while no turned child sits
    // under an unevenly scaled parent.
    return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp)
{
    const glm::vec3 delta = worldPoint - Position();
    // A point within about a millionth of a unit gives no usable direction, so the rotation stays.
    if (glm::dot(delta, delta) < 1e-12f)
        return;
    const glm::vec3 forward = glm::normalize(delta);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f)
    {
        // Looking straight along worldUp: keep the current right axis.
        right = Right();
        // Removes the part along forward, leaving right perpendicular to it.
        right -= forward * glm::dot(right, forward);
        if (glm::dot(right, right) < 1e-12f)
            right = glm::vec3(1, 0, 0);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

void Transform::Rotate(glm::vec3 degrees)
{
    SetLocalRotation(m_LocalRotation * FromEuler(degrees));
}

glm::quat Transform::FromEuler(glm::vec3 d)
{
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat q)
{
    // Inverse of FromEuler (R = Ry * Rx * Rz), angles in 0..360 like the editor shows them.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Near x = 90 or -90, y and z turn about the same line and only their combination is
        // known, so y takes it all: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad)
    {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f)
            deg += 360.0f;
        // A tiny negative angle such as -0.0001 would otherwise read as almost 360.
        if (deg >= 359.9995f)
            deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

} // namespace Engine
