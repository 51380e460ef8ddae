/*
 * Turns the frame's pointer state into calls on widgets. Process runs in the Input phase and keeps
 * a fixed order: overlay hold, hit test, cancel, press or drag, release, typing. Raycast reads the
 * draw lists backwards, so what is drawn last is hit first. The pressed widget, the focused field
 * and the overlays are held by handles because they may disappear between frames.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <vector>

namespace Engine
{

UiEventSystem::UiEventSystem(Runtime& runtime) : m_Runtime(runtime)
{
    runtime.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

UiEventSystem::Hit UiEventSystem::Raycast(glm::vec2 screen) const
{
    Hit hit;
    const std::vector<const Canvas*> canvases = SortedCanvases(m_Runtime);
    std::vector<UiDrawItem> items;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
    {
        items.clear();
        CollectDrawItems(**c, items);
        for (auto it = items.rbegin(); it != items.rend(); ++it)
        {
            if (!it->BlocksPointer || !it->Screen.Contains(screen))
                continue;
            hit.OverUi = true;
            // Climbs from the element that was hit, so a press on a label inside a button reaches
            // the button.
            for (const Transform* t = &it->Owner->GetTransform(); t; t = t->Parent())
            {
                Selectable* found = nullptr;
                for (Selectable* s : t->Object().GetComponents<Selectable>())
                    if (s->Enabled())
                    {
                        found = s;
                        break;
                    }
                if (found)
                {
                    // A locked widget ends the search without a target; the press does not pass on
                    // to a widget further up or behind.
                    hit.Target = found->IsInteractable() ? found : nullptr;
                    return hit;
                }
                // Tested after the lookup, so a Selectable on the canvas object itself still
                // counts.
                if (&t->Object() == &(*c)->Object())
                    break;
            }
            return hit;
        }
    }
    return hit;
}

void UiEventSystem::SetFocus(InputField* field)
{
    InputField* previous = m_Focused.Get();
    if (previous == field)
        return;
    // Stored first, so anything run by the old field's deactivation already sees the new focus.
    m_Focused = field;
    if (previous)
        previous->DeactivateInputField();
}

void UiEventSystem::HoldInputWhileAlive(GameObject& overlay)
{
    m_Overlays.emplace_back(&overlay);
}

void UiEventSystem::Process()
{
    const Input& input = m_Runtime.Input();
    // Decided before the routing below, which may close the overlay with this very release.
    std::erase_if(m_Overlays, [](const Handle<GameObject>& o) { return !o.IsAlive(); });
    // Dead handles were just erased, so each one can be dereferenced. An overlay that is alive but
    // inactive stays listed and holds nothing meanwhile.
    const bool overlayOpen = std::any_of(m_Overlays.begin(), m_Overlays.end(),
                                         [](const Handle<GameObject>& o) { return o->ActiveInHierarchy(); });
    // Set on the press, kept while the button is held and on the release frame, and dropped on the
    // first frame without button activity.
    if (input.GetMouseButtonDown())
        m_PressOnOverlay = overlayOpen;
    else if (!input.GetMouseButton() && !input.GetMouseButtonUp())
        m_PressOnOverlay = false;
    m_HeldByOverlay = overlayOpen || m_PressOnOverlay;

    const glm::vec2 pointer = input.MousePosition();
    // The hit test walks every canvas: it runs when the pointer moved or its button changed, and a frame
    // without either keeps the last answer.
    // Only the over-interface answer is kept; the widget under the pointer is looked up afresh whenever a
    // press or release needs it.
    const bool buttonChanged = input.GetMouseButtonDown() || input.GetMouseButtonUp();
    Hit hit;
    if (buttonChanged || !m_HitPointerValid || pointer != m_HitPointer || input.GetMouseButton())
    {
        hit = Raycast(pointer);
        m_HitPointer = pointer;
        m_HitPointerValid = true;
        m_OverUi = hit.OverUi;
    }
    // A press forces the hit test above, so this never reads the empty hit of a skipped one.
    m_DownOverUi = input.GetMouseButtonDown() && hit.OverUi;

    // A widget that went away or was locked while held loses its press without a click.
    if (Selectable* held = m_Pressed.Get(); held && !held->IsInteractable())
    {
        held->OnPointerCancel();
        m_Pressed.Reset();
    }

    if (input.GetMouseButtonDown())
    {
        // A second press with no release in between cancels the first, so its widget is not left
        // pressed.
        if (Selectable* held = m_Pressed.Get())
            held->OnPointerCancel();
        m_Pressed = hit.Target;
        // A press anywhere but on the focused field ends the edit, before the new target hears of
        // the press.
        if (InputField* focused = m_Focused.Get(); focused && static_cast<Selectable*>(focused) != hit.Target)
            SetFocus(nullptr);
        if (hit.Target)
            hit.Target->OnPointerDown(pointer);
    }
    else if (input.GetMouseButton())
    {
        if (Selectable* held = m_Pressed.Get())
            held->OnDrag(pointer);
    }

    // Not part of the chain above, so a press and release in the same frame both arrive, press
    // first.
    if (input.GetMouseButtonUp())
    {
        Selectable* held = m_Pressed.Get();
        // Cleared before the call, so the handler already finds no widget pressed.
        m_Pressed.Reset();
        if (held)
            held->OnPointerUp(pointer, hit.Target == held);
    }

    if (InputField* focused = m_Focused.Get())
    {
        if (focused->IsInteractable())
            focused->ProcessTyping(input);
        else
            focused->DeactivateInputField();
    }
    else
    {
        // Also drops a handle whose field no longer exists.
        m_Focused.Reset();
    }
}

} // namespace Engine
