// Offers a restart on the board when the level can no longer be won: after each slide the board's
// position goes to the level analyser, and when it answers that no win is reachable, the button shows
// Delay seconds later. A slide or the win hides it again. Without an analyser it never shows; the restart
// in the settings panel is always there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Ostrin::Glidepot::UI
{

class UIDeadEndButton final : public Engine::Component
{
public:
    float Delay = 1.2f;
    // The button, a child that this component shows and hides.
    Engine::Handle<Engine::GameObject> Button;

    bool IsDeadEnd() const { return m_DeadEnd; }

    void Start() override;
    void Update() override;

private:
    void Show(bool value);
    bool m_Checked = false;
    bool m_DeadEnd = false;
    double m_CheckedAt = 0.0;
};

} // namespace Ostrin::Glidepot::UI
