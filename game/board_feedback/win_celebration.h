// The balls celebrate a won level at the winning moment, before the win panel shows: a burst of
// particles in each ball's colour, and a short double hop of the balls that stand on their targets (the
// others play their own "Win" animation). It only adds to the win; it changes none of its timing.
#pragma once

#include "engine/core/component.h"

namespace Ostrin::Glidepot::BoardFeedback
{

class WinCelebration final : public Engine::Component
{
public:
    int BurstCount = 40;
    static constexpr const char* CelebrateTrigger = "Celebrate";

    bool Celebrated() const { return m_Celebrated; }

    void LateUpdate() override;

private:
    void Celebrate();
    bool m_Celebrated = false;
};

} // namespace Ostrin::Glidepot::BoardFeedback
