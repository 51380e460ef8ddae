// A perspective camera. Left-handed like the rest of the engine: it looks along its object's local +z,
// with local +x to the right of the view and local +y up. The transform's scale is ignored.
//
// Viewport coordinates run from (0, 0) at the bottom-left of the view to (1, 1) at the top-right; screen
// coordinates are pixels of the runtime's screen (Input::ScreenWidth/Height), origin bottom-left. The
// aspect ratio is the view rectangle's unless AspectOverride is set.
//
// ViewRect is the part of the screen (x, y, width, height as fractions of it) that the viewport
// coordinates span, so framing code can fit things into a free area between interface bars. The picture
// still fills the whole screen: ScreenProjectionMatrix extends the same frustum past the rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/same_bits.h"
#include "engine/physics/ray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>

namespace Engine
{

class Runtime;

class Camera : public Component
{
public:
    float FieldOfView = 60.0f; // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    // Width over height; 0 or less means the screen's.
    float AspectOverride = 0.0f;
    // Candidates for Main(); a camera that only draws (a second view) sets this false.
    bool IsMainCamera = true;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 ViewRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Fog into BackgroundColor by distance from FogCentre: none at FogStart, all of it at FogEnd; off
    // unless FogEnd > FogStart. A floor that runs on past the view then fades into the horizon.
    glm::vec3 FogCentre{0.0f};
    float FogStart = 0.0f;
    float FogEnd = 0.0f;

    // The first enabled main camera of the current runtime, in the order cameras were enabled; null
    // when there is none.
    static Camera* Main();
    static Camera* Main(Runtime& runtime);

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // World to camera space (x right, y up, z forward).
    glm::mat4 ViewMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane), with clip x
    // and y spanning ViewRect.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    // The same frustum with clip x and y spanning the whole screen: what the renderer draws with.
    glm::mat4 ScreenProjectionMatrix() const;

    // What the view and the projection are worked out from besides the placement's own values: the
    // transform's placement version (Transform::PlacementVersion), the lens, the view rectangle and the
    // screen's size, compared as bits. The same camera with an equal key gives bit-identical matrices,
    // points and rays, so a result worked out from it can be kept while the key stands.
    struct ViewKey
    {
        std::uint32_t Placement = 0;
        std::array<float, 8> Lens{}; // field of view, near, far, aspect override, view rectangle
        std::array<std::int32_t, 2> Pixels{};
        bool operator==(const ViewKey& other) const
        {
            static_assert(sizeof(ViewKey) == 11 * sizeof(std::uint32_t), "no padding between the fields");
            return SameBits(*this, other);
        }
    };
    ViewKey Key() const;

    // x, y in viewport units, z = distance in front of the camera along its forward axis (negative
    // behind it, where x and y come out mirrored).
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // x, y in screen pixels, z as above.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The point at viewport (x, y) that lies z in front of the camera.
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec2 screen) const;
    // From the near plane through the given point, away from the camera.
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    // The pointer's ray is cast on every fixed step, mostly from a still camera at a still point: the
    // last ray is kept with its key and point.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
    struct KeptRay
    {
        ViewKey Key;
        glm::vec2 Screen{0.0f}; // compared as bits
        Ray Cast;
    };
    mutable std::optional<KeptRay> m_KeptRay;
};

} // namespace Engine
