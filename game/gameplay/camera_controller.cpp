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
    const glm::vec3 centre((minX + maxX) * 0.5f, 0.0f, (minY + maxY) * 0.5f);
    GetTransform().SetPosition(centre + CamPosOffset);
    Engine::Camera* camera = CamRef.Get();
    if (!camera)
        return;
    const glm::vec3 p = camera->WorldToViewportPoint(glm::vec3(minX, 0.0f, minY));
    const float f = camera->FieldOfView;
    const float a = (0.5f - p.x + 0.12f) * (f + f);
    const float b = (0.5f - p.y + 0.25f) * (f + f);
    camera->FieldOfView = std::max(a, b);
}

} // namespace Ostrin::Glidepot::Gameplay
