// Turns its object to face the main camera every frame; the camera is found on the first frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Ostrin
{

class LookAtCamera : public Engine::Component
{
public:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> m_Target;
};

} // namespace Ostrin
