/*
 * Turns the game time since Start into the veil's opacity, then deactivates the veil, after which
 * Update returns early.
 */
#include "game/ui/ui_level_transition.h"

#include "engine/core/runtime.h"

#include <algorithm>

namespace Ostrin::Glidepot::UI
{

void UILevelTransition::Start()
{
    m_StartedAt = Object().GetScene().GetRuntime().GetTime().GameTime;
    if (Engine::Image* veil = Veil.Get())
        veil->RaycastTarget = false;
    // Sets the opacity for the first frame, whatever alpha the scene gave.
    Update();
}

void UILevelTransition::Update()
{
    Engine::Image* veil = Veil.Get();
    if (!veil || !veil->Object().ActiveSelf())
        return;
    const double t = Object().GetScene().GetRuntime().GetTime().GameTime - m_StartedAt;
    // A Duration of zero or less ends the fade at once. Halfway, u is 0.5 and the alpha 0.25.
    const float u = Duration > 0.0f ? std::clamp(static_cast<float>(t) / Duration, 0.0f, 1.0f) : 1.0f;
    // Eased out: the board shows quickly, the last of the veil lingers.
    veil->Color.a = (1.0f - u) * (1.0f - u);
    if (u >= 1.0f)
        veil->Object().SetActive(false);
}

} // namespace Ostrin::Glidepot::UI
