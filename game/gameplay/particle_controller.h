// A ball's effects: ride particles while it slides, a smash burst where a slide ends, and short-lived paint
// splashes on the cells it paints. Both systems are silent after the first frame until switched on; a
// system switched on takes the colour given to Init (all zero before any Init). A splash is a copy of the
// splash template at the top of the scene with the splash material, a random uniform scale and turn about
// the up axis, hidden 1.6 s of game time later (or left in place if this component dies or its object is
// deactivated first). A hidden splash is shown again for a later cell rather than a copy made and
// destroyed per painted cell; the hidden ones are destroyed with this component. One routine hides the
// splashes as their time comes (they all live as long, so in the order they were shown).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"

#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class ParticleController : public Engine::Component
{
public:
    ParticleController() { UseFrameHooks(NoFrameHooks); }

    static constexpr float PaintLifetime = 1.6f;

    float PaintParticleMinScale = 1.0f;
    float PaintParticleMaxScale = 1.0f;
    float PaintParticleYAngleRange = 0.0f;

    // Wiring of the ball template.
    void SetSystems(Engine::ParticleSystem* ride, Engine::ParticleSystem* smash,
                    Engine::Template paintParticle);

    void Init(glm::vec4 color, std::shared_ptr<Engine::Material> particleMat);
    void SpawnPaint(glm::vec3 position);
    void SetParticleRide(bool value);
    void SetParticleSmash(bool value);

    glm::vec4 ParticleColor() const { return m_ParticleColor; }
    Engine::ParticleSystem* Ride() const { return m_ParticleRide.Get(); }
    Engine::ParticleSystem* Smash() const { return m_ParticleSmash.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void SetParticleStatus(Engine::ParticleSystem* system, bool value);
    Engine::GameObject& ShowSplash(glm::vec3 position);
    Engine::Routine HideSplashes();

    Engine::Handle<Engine::ParticleSystem> m_ParticleRide;
    Engine::Handle<Engine::ParticleSystem> m_ParticleSmash;
    Engine::Template m_PaintParticle;
    std::shared_ptr<Engine::Material> m_ParticleMat;
    std::vector<Engine::Handle<Engine::GameObject>> m_Hidden; // splashes whose time is over
    struct Shown
    {
        Engine::Handle<Engine::GameObject> Splash;
        double HideAt; // game time
    };
    std::deque<Shown> m_Shown; // in the order they were shown
    Engine::RoutineId m_Hider = 0;
    glm::vec4 m_ParticleColor{0.0f};
    // The last splash's local rotation before its random turn, and its Euler angles.
    glm::quat m_Turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_TurnAngles{0.0f};
    bool m_TurnKnown = false;
};

} // namespace Ostrin::Glidepot::Gameplay
