// The advertising button's component. What such a button should do is not settled, so Unlock does
// nothing, and the main scene shows no such button.
#pragma once

#include "engine/core/component.h"

namespace Ostrin::Glidepot::UI
{

class UIAdsButton : public Engine::Component
{
public:
    // For the button.
    void Unlock() {}
};

} // namespace Ostrin::Glidepot::UI
