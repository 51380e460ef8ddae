/*
 * Chooses one of up to three placements from the screen's pixel size and writes it to the
 * element's rectangle. Start and LateUpdate both run Apply, which does nothing while the layout
 * generation it last recorded still stands.
 */
#include "game/ui/layout/ui_orientation_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Ostrin::Glidepot::UI
{

void UIOrientationPlacement::SetPlacements(const Placement& portrait, const Placement& landscape,
                                           const std::optional<Placement>& nearSquare)
{
    m_Portrait = portrait;
    m_Landscape = landscape;
    m_NearSquare = nearSquare;
    // Forces the next Apply to place the element even though the screen has not changed.
    m_AppliedIn = 0;
}

void UIOrientationPlacement::Apply()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    if (m_AppliedIn == runtime.LayoutGeneration())
        return;
    const Engine::Input& input = runtime.Input();
    const int width = input.ScreenWidth(), height = input.ScreenHeight();
    // A square screen counts as portrait. 1024 by 768 is near-square, since 1024 < 1228.8, while
    // 1920 by 1080 takes the landscape placement.
    const Placement& p = width <= height                               ? m_Portrait
                         : m_NearSquare && IsNearSquare(width, height) ? *m_NearSquare
                                                                       : m_Landscape;
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    rect->SetAnchors(p.Anchor);
    rect->SetPivot(p.Pivot);
    rect->SetAnchoredPosition(p.Position);
    // The scene's size must be saved before the first overwrite; otherwise a placement without a
    // size would inherit the previous placement's.
    if (!m_HasSceneSize)
    {
        m_HasSceneSize = true;
        m_SceneSize = rect->SizeDelta();
    }
    rect->SetSizeDelta(p.Size != glm::vec2(0.0f) ? p.Size : m_SceneSize);
    m_AppliedIn = runtime.LayoutGeneration();
}

} // namespace Ostrin::Glidepot::UI
