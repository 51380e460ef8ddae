/*
 * Fits the camera to the board by reducing a level's cells to a bounding box and turning that box
 * into a position, a field of view and fog. The box and the starting field of view are kept, so a
 * later frame can repeat the framing without the cells. Each late update compares the view
 * rectangle and pixel size with those of the last framing and reframes only on a difference.
 */
#include "game/gameplay/camera_controller.h"

#include "game/gameplay/field.h"

#include <algorithm>
#include <limits>

namespace Ostrin::Glidepot::Gameplay
{

void CameraController::Awake()
{
    s_Instance = this;
}

void CameraController::OnDestroy()
{
    // A later controller may have taken the handle over in its Awake; only the one still
    // registered may clear it.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void CameraController::FocusCameraOnLevel(const std::vector<Engine::Handle<Field>>& fields)
{
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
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
    // Has to be read before Frame replaces the camera's field of view.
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
    // The projection below depends on the current field of view, so reframing without this reset
    // would scale the previous result again.
    camera->FieldOfView = m_StartFieldOfView;
    const glm::vec3 p = camera->WorldToViewportPoint(glm::vec3(m_MinX, 0.0f, m_MinY));
    const float f = camera->FieldOfView;
    // With f = 40 and the corner at (0.1, 0.2), a is 0.52 * 80 = 41.6 and b is 0.55 * 80 = 44, so
    // the wider 44 is used.
    const float a = (0.5f - p.x + 0.12f) * (f + f);
    const float b = (0.5f - p.y + 0.25f) * (f + f);
    camera->FieldOfView = std::max(a, b);
    if (FogLength > 0.0f)
    {
        camera->FogCentre = centre;
        // Half the diagonal of the box: 6 by 8 cells give 5, plus the margin.
        camera->FogStart = glm::length(glm::vec2(m_MaxX - m_MinX, m_MaxY - m_MinY)) * 0.5f + FogMargin;
        camera->FogEnd = camera->FogStart + FogLength;
    }
    m_FramedRect = camera->ViewRect;
    m_FramedScreen = {camera->PixelWidth(), camera->PixelHeight()};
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
