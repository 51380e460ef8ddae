// Turns its object to face another object every frame, world up kept up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Ostrin
{

class LookAt : public Engine::Component
{
public:
    // The object to face (its placement is what counts).
    void SetTarget(Engine::GameObject* target) { m_Target = target; }
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> m_Target;
};

} // namespace Ostrin
