/*
 * Decides whether a widget can be used and writes the matching tint to its face image. The pointer
 * callbacks change the pressed flag and retint at once, while the inherited LateUpdate retints
 * again to pick up changes to Interactable or the groups. The walk over the parents' groups is
 * cached by layout generation.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event_system.h"

namespace Engine
{

bool Selectable::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && GroupsAllow();
}

bool Selectable::GroupsAllow() const
{
    const std::uint64_t generation = Object().GetScene().GetRuntime().LayoutGeneration();
    if (m_GroupsCheckedIn == generation)
        return m_GroupsAllow;
    // Stored before the walk, so both ways out leave a valid cached answer.
    m_GroupsCheckedIn = generation;
    m_GroupsAllow = true;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
    {
        // From now on a new parent anywhere on this walk counts as a layout change.
        t->FeedLayout();
        // One pass over the object's components for both: a group that locks, and a canvas that ends the
        // walk after this object.
        bool canvas = false;
        for (const auto& c : t->Object().Components())
        {
            if (const auto* g = c->As<CanvasGroup>())
            {
                if (g->IsAlive() && g->Enabled() && !g->Interactable())
                {
                    m_GroupsAllow = false;
                    return false;
                }
            }
            else if (!canvas && c->IsAlive() && c->As<Canvas>())
                canvas = true;
        }
        // Tested after the component loop, so a group on the canvas's own object counts in
        // whichever order the two were added.
        if (canvas)
            break;
    }
    return true;
}

void Selectable::OnPointerDown(glm::vec2)
{
    m_Pressed = true;
    RefreshTint();
}

void Selectable::OnDrag(glm::vec2) {}

void Selectable::OnPointerUp(glm::vec2, bool)
{
    m_Pressed = false;
    RefreshTint();
}

void Selectable::OnPointerCancel()
{
    m_Pressed = false;
    RefreshTint();
}

void Selectable::Awake()
{
    if (!TargetGraphic)
        TargetGraphic = GetComponent<Image>();
    UiEventSystem::Of(Object().GetScene().GetRuntime());
    RefreshTint();
}

void Selectable::OnDisable()
{
    // Without this a widget disabled while held would still count as pressed when enabled again.
    m_Pressed = false;
}

void Selectable::RefreshTint()
{
    Image* face = TargetGraphic.Get();
    if (!face)
        return;
    // Disabled wins over pressed, so a widget locked while held shows DisabledColor.
    if (!IsInteractable())
        face->StateTint = DisabledColor;
    else if (m_Pressed)
        face->StateTint = PressedColor;
    else
        face->StateTint = NormalColor;
}

} // namespace Engine
