// Fades and locks a whole branch of the interface: Alpha multiplies the opacity of every image and text
// at or under its object; with Interactable false the widgets there take no input, and with
// BlocksRaycasts false the pointer passes through them to what lies below.
#pragma once

#include "engine/core/component.h"

namespace Engine
{

class CanvasGroup final : public Component
{
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

} // namespace Engine
