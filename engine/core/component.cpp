/*
 * Stores a component's enabled flag and execution order, and passes their effects and its routine
 * calls to the Runtime reached through its object's scene.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"

namespace Engine
{

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // A destroyed component still takes the new flag, but the runtime is told nothing.
    if (!IsAlive())
        return;
    Runtime& runtime = m_GameObject->GetScene().GetRuntime();
    if (m_InLayout)
        runtime.NoteLayoutChange();
    runtime.EnableChanged(*this);
}

void Component::SetExecutionOrder(int order)
{
    m_ExecutionOrder = order;
    // Still null inside the component's constructor, where the order is only stored.
    if (m_GameObject)
        m_GameObject->GetScene().GetRuntime().ResortOrder(*this);
}

RoutineId Component::StartRoutine(Routine routine)
{
    return m_GameObject->GetScene().GetRuntime().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id)
{
    m_GameObject->GetScene().GetRuntime().StopRoutine(id);
}

void Component::StopAllRoutines()
{
    m_GameObject->GetScene().GetRuntime().StopRoutinesOf(*this);
}

} // namespace Engine
