/*
 * Switches a ball's two particle systems and recycles its paint splashes. SpawnPaint has
 * ShowSplash place a splash, queues it in m_Shown with its due time and starts the HideSplashes
 * routine if none is running. The routine moves due splashes from m_Shown to m_Hidden, where
 * ShowSplash looks before it makes a new copy. SetSystems has to come before Start, which silences
 * the systems it finds wired.
 */
#include "game/gameplay/particle_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/same_bits.h"
#include "engine/render/mesh_renderer.h"

namespace Ostrin::Glidepot::Gameplay
{

void ParticleController::SetSystems(Engine::ParticleSystem* ride, Engine::ParticleSystem* smash,
                                    Engine::Template paintParticle)
{
    m_ParticleRide = ride;
    m_ParticleSmash = smash;
    m_PaintParticle = std::move(paintParticle);
}

void ParticleController::Start()
{
    for (Engine::ParticleSystem* system : {m_ParticleRide.Get(), m_ParticleSmash.Get()})
        if (system)
            system->Object().SetActive(true);
    for (Engine::ParticleSystem* system : {m_ParticleRide.Get(), m_ParticleSmash.Get()})
        if (system)
            system->Stop();
}

// Only stored here: a system takes the colour at its next switch, and a splash takes the material
// when it is shown.
void ParticleController::Init(glm::vec4 color, std::shared_ptr<Engine::Material> particleMat)
{
    m_ParticleColor = color;
    m_ParticleMat = std::move(particleMat);
}

void ParticleController::SetParticleRide(bool value)
{
    SetParticleStatus(m_ParticleRide.Get(), value);
}

void ParticleController::SetParticleSmash(bool value)
{
    SetParticleStatus(m_ParticleSmash.Get(), value);
}

void ParticleController::SetParticleStatus(Engine::ParticleSystem* system, bool value)
{
    if (!system)
        return;
    system->StartColor = m_ParticleColor;
    if (value)
        system->Play();
    else
        system->Stop();
}

void ParticleController::SpawnPaint(glm::vec3 position)
{
    // Like a routine, nothing at all for a controller that is dead or inactive.
    if (!IsAlive() || !Object().ActiveInHierarchy())
        return;
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    const bool hiding = runtime.RoutineRunning(m_Hider);
    if (!hiding)
        m_Shown.clear(); // the hider was stopped: those splashes stay where they are
    Engine::GameObject& splash = ShowSplash(position);
    // Due as a routine that waits PaintLifetime seconds from now would be.
    m_Shown.push_back({&splash, runtime.GetTime().GameTime + static_cast<double>(PaintLifetime)});
    // The splash is queued before the routine starts, because HideSplashes ends as soon as it
    // finds m_Shown empty.
    if (!hiding)
        m_Hider = StartRoutine(HideSplashes());
}

void ParticleController::OnDestroy()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    for (const auto& hidden : m_Hidden)
        if (Engine::GameObject* splash = hidden.Get())
            runtime.Destroy(*splash);
    m_Hidden.clear();
    m_Shown.clear();
}

Engine::GameObject& ParticleController::ShowSplash(glm::vec3 position)
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    Engine::GameObject* reused = nullptr;
    // Handles whose object has been destroyed meanwhile are dropped until a live one turns up or
    // the pool is empty.
    while (!reused && !m_Hidden.empty())
    {
        reused = m_Hidden.back().Get();
        m_Hidden.pop_back();
    }
    if (reused)
        reused->SetActive(true);
    Engine::GameObject& copy = reused ? *reused : runtime.Instantiate(m_PaintParticle);
    copy.GetTransform().SetPosition(position);
    // Sets the rotation back to this component's own, so the random turn of a reused splash's last
    // showing does not add to the new one.
    copy.GetTransform().SetRotation(GetTransform().Rotation());
    for (Engine::MeshRenderer* renderer : copy.GetComponentsInChildren<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(m_ParticleMat);
    copy.SetActive(true);
    Engine::Random& random = Engine::Random::Of(runtime);
    const float s = random.Range(PaintParticleMinScale, PaintParticleMaxScale);
    copy.GetTransform().SetLocalScale(glm::vec3(s));
    const float r = random.Range(-PaintParticleYAngleRange, PaintParticleYAngleRange);
    // Every splash of a slide starts from the ball's turn: its angles are worked out once per turn.
    const glm::quat turn = copy.GetTransform().LocalRotation();
    // m_TurnKnown keeps the initial identity turn from passing for a computed answer.
    if (!m_TurnKnown || !Engine::SameBits(turn, m_Turn))
    {
        m_Turn = turn;
        m_TurnAngles = Engine::Transform::ToEuler(turn);
        m_TurnKnown = true;
    }
    copy.GetTransform().SetLocalEulerAngles(m_TurnAngles + glm::vec3(0.0f, r, 0.0f));
    return copy;
}

Engine::Routine ParticleController::HideSplashes()
{
    // Held by reference, so each test of due reads the current game time and not the time when the
    // routine began.
    const Engine::Time& time = Object().GetScene().GetRuntime().GetTime();
    // A splash is due as a routine's wait for game time is over: within 1e-9 s.
    const auto due = [this, &time]
    { return !m_Shown.empty() && time.GameTime + 1e-9 >= m_Shown.front().HideAt; };
    while (!m_Shown.empty())
    {
        co_await Engine::WaitUntil{due};
        // One long frame can make several splashes due; all of them are hidden in the same step.
        // Looking at the front is enough because the queue is in order of due time.
        while (due())
        {
            // A splash destroyed elsewhere just leaves the queue and never reaches the pool.
            if (Engine::GameObject* splash = m_Shown.front().Splash.Get())
            {
                splash->SetActive(false);
                m_Hidden.push_back(std::move(m_Shown.front().Splash));
            }
            m_Shown.pop_front();
        }
    }
}

} // namespace Ostrin::Glidepot::Gameplay
