#include "game/ui/layout/ui_orientation_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Ostrin::Glidepot::UI
{

void UIOrientationPlacement::Apply()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    const Engine::Input& input = runtime.Input();
    const int width = input.ScreenWidth(), height = input.ScreenHeight();
    const Placement& p = width <= height                             ? Portrait
                         : NearSquare && IsNearSquare(width, height) ? *NearSquare
                                                                     : Landscape;
    if (m_AppliedIn == runtime.LayoutGeneration() && p == m_Applied)
        return;
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    rect->SetAnchors(p.Anchor);
    rect->SetPivot(p.Pivot);
    rect->SetAnchoredPosition(p.Position);
    if (!m_HasSceneSize)
    {
        m_HasSceneSize = true;
        m_SceneSize = rect->SizeDelta();
    }
    rect->SetSizeDelta(p.Size != glm::vec2(0.0f) ? p.Size : m_SceneSize);
    m_Applied = p;
    m_AppliedIn = runtime.LayoutGeneration();
}

} // namespace Ostrin::Glidepot::UI
