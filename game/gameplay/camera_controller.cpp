/*
 * Turns a board's cells into a camera position and field of view. FocusCameraOnLevel reduces the
 * cells to their extreme coordinates and frames them. After that, FitInto compares the view
 * rectangle and pixel size with those of the last framing and frames the stored extremes again
 * only when one differs. LateUpdate passes the camera's own rectangle through the same check,
 * which is how a resized window gets noticed.
 */
#include "game/gameplay/camera_controller.h"

#include "game/gameplay/field.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>

namespace Ostrin::Glidepot::Gameplay
{

void CameraController::Awake()
{
    s_Instance = this;
}

void CameraController::OnDestroy()
{
    // A controller destroyed after another has awoken must not unregister its successor.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void CameraController::FocusCameraOnLevel(const std::vector<Engine::Handle<Field>>& fields)
{
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    // The negated maximum is needed because min() of a float type is its smallest positive value,
    // not its lowest.
    float maxX = -std::numeric_limits<float>::max(), maxY = -std::numeric_limits<float>::max();
    bool any = false;
    for (const auto& field : fields)
    {
        if (!field)
            continue;
        any = true;
        const float x = static_cast<float>(field->Loc.X), y = static_cast<float>(field->Loc.Y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Without a cell the extremes would stay at the float limits and throw the camera away.
    if (!any)
        return;
    m_HasBoard = true;
    m_MinX = minX;
    m_MinY = minY;
    m_MaxX = maxX;
    m_MaxY = maxY;
    // Read before Frame overwrites it, so later framings of this board start from the same angle.
    if (Engine::Camera* camera = CamRef.Get())
        m_StartFieldOfView = camera->FieldOfView;
    Frame();
}

void CameraController::Frame()
{
    const glm::vec3 centre((m_MinX + m_MaxX) * 0.5f, 0.0f, (m_MinY + m_MaxY) * 0.5f);
    GetTransform().SetPosition(centre + CamPosOffset);
    Engine::Camera* camera = CamRef.Get();
    if (!camera)
        return;
    // The portrait rule scales the current angle, so without this reset each reframing would
    // compound the last result.
    camera->FieldOfView = m_StartFieldOfView;
    if (camera->Aspect() > 1.0f)
        camera->FieldOfView = WideFieldOfView(*camera);
    else
    {
        const glm::vec3 p = camera->WorldToViewportPoint(glm::vec3(m_MinX, 0.0f, m_MinY));
        const float f = camera->FieldOfView;
        // With f = 40 and the corner at p = (0.1, 0.2), a is 0.52 * 80 = 41.6 and b is 0.55 * 80 =
        // 44, so the height decides.
        const float a = (0.5f - p.x + 0.12f) * (f + f);
        const float b = (0.5f - p.y + 0.25f) * (f + f);
        camera->FieldOfView = std::max(a, b);
    }
    if (FogLength > 0.0f)
    {
        camera->FogCentre = centre;
        // Half the diagonal reaches the corner cells: a span of 6 by 8 gives 5, plus FogMargin.
        camera->FogStart = glm::length(glm::vec2(m_MaxX - m_MinX, m_MaxY - m_MinY)) * 0.5f + FogMargin;
        camera->FogEnd = camera->FogStart + FogLength;
    }
    m_FramedRect = camera->ViewRect;
    m_FramedScreen = {camera->PixelWidth(), camera->PixelHeight()};
}

float CameraController::WideFieldOfView(const Engine::Camera& camera) const
{
    // A point at camera-space (x, y, z) lands at viewport x = 0.5 + x / (2 z tan(fov / 2) aspect), and the
    // same for y without the aspect: the smallest tan(fov / 2) that keeps every corner of the outline
    // inside the margins.
    const glm::mat4 view = camera.ViewMatrix();
    const float aspect = camera.Aspect();
    // The default margins leave 0.8 of the width and 0.92 of the height. The floor of 0.05 keeps
    // the divisors below positive when margins take up half the view or more.
    const glm::vec2 room = glm::max(glm::vec2(1.0f) - 2.0f * WideMargin, glm::vec2(0.05f));
    float tangent = 0.0f;
    for (const float x : {m_MinX - 0.5f, m_MaxX + 0.5f})
        for (const float z : {m_MinY - 0.5f, m_MaxY + 0.5f})
            for (const float y : {0.0f, StandingHeight})
            {
                const glm::vec3 c(view * glm::vec4(x, y, z, 1.0f));
                // A corner level with the camera or behind it has no usable projection.
                if (c.z <= 0.0f)
                    continue;
                // For example, a corner 2.3 off the axis vertically at depth 10 needs 2.3 / (10 *
                // 0.92) = 0.25, which comes to about 28 degrees.
                tangent = std::max(
                    {tangent, std::abs(c.x) / (c.z * aspect * room.x), std::abs(c.y) / (c.z * room.y)});
            }
    if (tangent <= 0.0f)
        return camera.FieldOfView;
    return glm::degrees(2.0f * std::atan(tangent));
}

void CameraController::FitInto(glm::vec4 viewRect)
{
    Engine::Camera* camera = CamRef.Get();
    if (!camera)
        return;
    camera->ViewRect = viewRect;
    const glm::ivec2 screen{camera->PixelWidth(), camera->PixelHeight()};
    if (m_HasBoard && (viewRect != m_FramedRect || screen != m_FramedScreen))
        Frame();
}

void CameraController::LateUpdate()
{
    if (Engine::Camera* camera = CamRef.Get())
        FitInto(camera->ViewRect);
}

} // namespace Ostrin::Glidepot::Gameplay
