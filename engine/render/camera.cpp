/*
 * Turns world points into viewport and screen points and back into points or rays, and lists the
 * camera in its runtime's registry while it is enabled, which is where Main looks. The forward
 * path multiplies by the view and projection matrices; the way back inverts neither, but builds a
 * direction from the field of view and Aspect and turns it by the transform's rotation. Both ways
 * must use the same lens values to agree. Matrices are worked out anew on each call, while the
 * last screen ray is kept.
 */
#include "engine/render/camera.h"

#include "engine/core/runtime.h"
#include "engine/render/component_registry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

namespace
{
Runtime& RuntimeOf(const Component& c)
{
    return c.Object().GetScene().GetRuntime();
}

// The camera-space direction through a viewport point, with z = 1.
glm::vec3 CameraSpaceDirection(const Camera& camera, glm::vec2 viewport)
{
    // Half the view's height at depth 1: 60 degrees gives about 0.577, so with aspect 2 viewport
    // (1, 1) becomes (1.155, 0.577, 1). The result is not unit length, so scaling it by a depth
    // lands exactly at that depth.
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    return {ndc.x * tanHalf * camera.Aspect(), ndc.y * tanHalf, 1.0f};
}
} // namespace

Camera* Camera::Main()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(Runtime& runtime)
{
    return ComponentRegistry<Camera>::Of(runtime).FirstWhere([](const Camera& c) { return c.IsMainCamera; });
}

void Camera::OnEnable()
{
    // The registry keeps the slot's address and rewrites the slot when it compacts, so the member
    // must stay in place while registered.
    ComponentRegistry<Camera>::Of(RuntimeOf(*this)).Add(*this, m_RegistrySlot);
}

void Camera::OnDisable()
{
    ComponentRegistry<Camera>::Of(RuntimeOf(*this)).Remove(m_RegistrySlot);
}

int Camera::PixelWidth() const
{
    // At least 1, as ScreenToViewportPoint divides by it.
    return std::max(1, RuntimeOf(*this).Input().ScreenWidth());
}

int Camera::PixelHeight() const
{
    return std::max(1, RuntimeOf(*this).Input().ScreenHeight());
}

float Camera::Aspect() const
{
    if (AspectOverride > 0.0f)
        return AspectOverride;
    const float width = static_cast<float>(PixelWidth()) * ViewRect.z;
    const float height = static_cast<float>(PixelHeight()) * ViewRect.w;
    return height > 0.0f && width > 0.0f ? width / height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

glm::mat4 Camera::ScreenProjectionMatrix() const
{
    // Clip coordinates of the rectangle, scaled by its share of the screen and moved to its centre.
    const float w = ViewRect.z > 0.0f ? ViewRect.z : 1.0f, h = ViewRect.w > 0.0f ? ViewRect.w : 1.0f;
    glm::mat4 toScreen(1.0f);
    toScreen[0][0] = w;
    toScreen[1][1] = h;
    // A rectangle with x = 0.5 and width 0.5 gives 1 + 0.5 - 1 = 0.5, the middle of the right half
    // in clip space.
    toScreen[3][0] = 2.0f * ViewRect.x + w - 1.0f;
    toScreen[3][1] = 2.0f * ViewRect.y + h - 1.0f;
    return toScreen * ProjectionMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    // A point level with the camera has w near 0; copysign avoids the division by zero and keeps
    // the side it was on.
    if (std::abs(w) < 1e-7f)
        w = std::copysign(1e-7f, w);
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec3 v = WorldToViewportPoint(world);
    const float x = ViewRect.x + v.x * ViewRect.z, y = ViewRect.y + v.y * ViewRect.w;
    return {x * static_cast<float>(PixelWidth()), y * static_cast<float>(PixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    const glm::vec3 local = CameraSpaceDirection(*this, glm::vec2(viewport)) * viewport.z;
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec2 screen) const
{
    const float x = screen.x / static_cast<float>(PixelWidth()),
                y = screen.y / static_cast<float>(PixelHeight());
    const float w = ViewRect.z > 0.0f ? ViewRect.z : 1.0f, h = ViewRect.w > 0.0f ? ViewRect.w : 1.0f;
    // Not clamped: a pixel outside ViewRect gives values below 0 or above 1.
    return {(x - ViewRect.x) / w, (y - ViewRect.y) / h, 0.0f};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const
{
    const glm::vec3 local = CameraSpaceDirection(*this, viewport);
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // The origin lies on the near plane, so hit distances count from there, along the ray.
    return Ray(t.Position() + rotation * (local * NearClipPlane), rotation * local);
}

Camera::ViewKey Camera::Key() const
{
    // A new setting that changes the matrices or rays must join this key, or ScreenPointToRay
    // returns an outdated ray.
    return {GetTransform().PlacementVersion(),
            {FieldOfView, NearClipPlane, FarClipPlane, AspectOverride, ViewRect.x, ViewRect.y, ViewRect.z,
             ViewRect.w},
            {PixelWidth(), PixelHeight()}};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const ViewKey key = Key();
    if (m_KeptRay && m_KeptRay->Key == key && SameBits(m_KeptRay->Screen, screen))
        return m_KeptRay->Cast;
    const Ray ray = ViewportPointToRay(glm::vec2(ScreenToViewportPoint(screen)));
    m_KeptRay = KeptRay{key, screen, ray};
    return ray;
}

} // namespace Engine
