/*
 * Pushes a new threshold only when the window's size differs from the last one applied, so an
 * unchanged screen costs two comparisons a frame.
 */
#include "game/scenes/swipe_threshold_follower.h"

#include "engine/core/runtime.h"
#include "game/gameplay/player_controller.h"

#include <algorithm>

namespace Ostrin::Glidepot::Scenes
{

float SwipeThresholdFollower::ThresholdFor(int screenWidth, int screenHeight)
{
    const float shorter = static_cast<float>(std::min(screenWidth, screenHeight));
    // A 1080 by 1920 screen gives 43.2; a shorter side under 500 falls back to 20.
    return std::max(20.0f, 0.04f * shorter);
}

void SwipeThresholdFollower::Apply()
{
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    if (input.ScreenWidth() == m_Width && input.ScreenHeight() == m_Height)
        return;
    Gameplay::PlayerController* controller = GetComponent<Gameplay::PlayerController>();
    if (!controller)
        return;
    // The size is stored only once a controller is found; until then each call tries again.
    m_Width = input.ScreenWidth();
    m_Height = input.ScreenHeight();
    controller->SetSwipeThreshold(ThresholdFor(m_Width, m_Height));
}

} // namespace Ostrin::Glidepot::Scenes
