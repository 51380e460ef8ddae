// A push button: OnClick is raised when a press that began on the button is released over it.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Engine
{

class Button final : public Selectable
{
public:
    Event<> OnClick;

    // Clicks as the pointer would (nothing while not interactable).
    void Click();

    void OnPointerUp(glm::vec2 screen, bool inside) override;
};

} // namespace Engine
