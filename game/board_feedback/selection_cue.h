// Shows which ball a swipe will move: a glowing ring in the ball's colour on the floor under the selected
// ball, breathing gently (the breath settles while the player is away: engine/core/settle.h), that moves
// with the selection and with the ball as it slides. It goes once the
// level is won. Its ring is the first child of the component's object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <memory>

namespace Ostrin::Glidepot::BoardFeedback
{

class SelectionCue final : public Engine::Component
{
public:
    float Scale = 1.3f;   // of the ring mesh, around the ball's cell
    float Breath = 0.06f; // share of the scale it swells by
    float Period = 1.4f;  // seconds of one breath
    float Glow = 0.45f;   // emission as a share of the ball's colour

    void SetRing(Engine::MeshRenderer* ring) { m_Ring = ring; }
    Engine::MeshRenderer* Ring() const { return m_Ring.Get(); }

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::MeshRenderer> m_Ring;
    std::shared_ptr<Engine::Material> m_Material;
    // The breath's time is game time less the time it stood still.
    double m_Held = 0.0;
    double m_BreathTime = 0.0;
};

} // namespace Ostrin::Glidepot::BoardFeedback
