// The settings panel's restart button: plays the current level again from its start, through the match
// controller's restart (which announces it and loads "Main" again). Nothing while no match controller
// is live.
#pragma once

#include "engine/core/component.h"

namespace Ostrin::Glidepot::UI
{

class UIRestartButton : public Engine::Component
{
public:
    // For the button.
    void Restart();
};

} // namespace Ostrin::Glidepot::UI
