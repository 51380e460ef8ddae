#include "game/ui/layout/ui_orientation_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Ostrin::Glidepot::UI
{

void UIOrientationPlacement::Apply()
{
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    const Placement& p = input.ScreenWidth() > input.ScreenHeight() ? Landscape : Portrait;
    rect->SetAnchors(p.Anchor);
    rect->SetPivot(p.Pivot);
    rect->SetAnchoredPosition(p.Position);
    if (!m_HasSceneSize)
    {
        m_HasSceneSize = true;
        m_SceneSize = rect->SizeDelta();
    }
    rect->SetSizeDelta(p.Size != glm::vec2(0.0f) ? p.Size : m_SceneSize);
}

} // namespace Ostrin::Glidepot::UI
