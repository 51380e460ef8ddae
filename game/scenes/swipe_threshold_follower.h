// Keeps the match controller's swipe threshold in step with the screen: 4% of the shorter side, at least
// 20 px. A deliberate flick on a phone covers far more; a finger that only rests and wobbles covers less.
// It follows a resized or turned window before the frame's input is read.
#pragma once

#include "engine/core/component.h"

namespace Ostrin::Glidepot::Scenes
{

class SwipeThresholdFollower : public Engine::Component
{
public:
    static float ThresholdFor(int screenWidth, int screenHeight);

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    int m_Width = -1, m_Height = -1;
};

} // namespace Ostrin::Glidepot::Scenes
