/*
 * Raises OnClick for a release over the button, after the base has cleared the press and if it is
 * still interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/log/trace.h"

namespace Engine
{

void Button::Click()
{
    if (!IsInteractable())
        return;
    Trace::Emit("ui-click", {{"object", Object().Name()}});
    OnClick.Invoke();
}

void Button::OnPointerUp(glm::vec2 screen, bool inside)
{
    Selectable::OnPointerUp(screen, inside);
    if (inside)
        Click();
}

} // namespace Engine
