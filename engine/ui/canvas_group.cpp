/*
 * Stores the lock flag, and notes a layout change when the value is new and the component is
 * alive.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Engine
{

void CanvasGroup::SetInteractable(bool interactable)
{
    if (m_Interactable == interactable)
        return;
    m_Interactable = interactable;
    if (IsAlive())
        Object().GetScene().GetRuntime().NoteLayoutChange();
}

} // namespace Engine
