/*
 * Aims the object at its target on each Update; without a target its rotation stays untouched.
 */
#include "game/common/look_at.h"

namespace Ostrin
{

void LookAt::Update()
{
    if (const Engine::GameObject* target = m_Target.Get())
        GetTransform().LookAt(target->GetTransform().Position(), {0.0f, 1.0f, 0.0f});
}

} // namespace Ostrin
