/*
 * Keeps an on/off state, mirrors it in the active flag of a graphic's object and reports changes;
 * a click uses the same setter as code does.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/log/trace.h"

namespace Engine
{

void Toggle::SetIsOn(bool on)
{
    if (on == m_IsOn)
        return;
    // State and graphic are settled before listeners run, so a handler sees both already changed.
    m_IsOn = on;
    UpdateVisuals();
    OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_IsOn = on;
    UpdateVisuals();
}

void Toggle::OnPointerUp(glm::vec2 screen, bool inside)
{
    Selectable::OnPointerUp(screen, inside);
    if (inside && IsInteractable())
    {
        Trace::Emit("ui-toggle", {{"object", Object().Name()}, {"on", !m_IsOn}});
        SetIsOn(!m_IsOn);
    }
}

void Toggle::Awake()
{
    Selectable::Awake();
    UpdateVisuals();
}

void Toggle::UpdateVisuals()
{
    // A graphic on the toggle's own object is skipped, since deactivating it would hide the toggle
    // too.
    Image* g = Graphic.Get();
    if (g && &g->Object() != &Object())
        g->Object().SetActive(m_IsOn);
}

} // namespace Engine
