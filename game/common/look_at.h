// Orientation helpers for scene objects: LookAt faces another object every frame, LookAtCamera faces the
// main camera (found on its first frame), AlignToCameraUp holds a fixed world orientation whatever its
// parent does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

#include <glm/vec3.hpp>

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

class LookAtCamera : public Engine::Component
{
public:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> m_Target;
};

class AlignToCameraUp : public Engine::Component
{
public:
    // Degrees about x, y and z.
    glm::vec3 StillPosition{0.0f, 180.0f, 0.0f};
    void Update() override;
};

} // namespace Ostrin
