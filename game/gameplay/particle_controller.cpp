#include "game/gameplay/particle_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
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
    StartRoutine(PaintRoutine(position));
}

void ParticleController::OnDestroy()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    for (const auto& hidden : m_Hidden)
        if (Engine::GameObject* splash = hidden.Get())
            runtime.Destroy(*splash);
    m_Hidden.clear();
}

Engine::Routine ParticleController::PaintRoutine(glm::vec3 position)
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    Engine::GameObject* reused = nullptr;
    while (!reused && !m_Hidden.empty())
    {
        reused = m_Hidden.back().Get();
        m_Hidden.pop_back();
    }
    if (reused)
        reused->SetActive(true);
    Engine::GameObject& copy = reused ? *reused : runtime.Instantiate(m_PaintParticle);
    Engine::Handle<Engine::GameObject> splash = &copy;
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(GetTransform().Rotation());
    for (Engine::MeshRenderer* renderer : copy.GetComponentsInChildren<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(m_ParticleMat);
    copy.SetActive(true);
    Engine::Random& random = Engine::Random::Of(runtime);
    const float s = random.Range(PaintParticleMinScale, PaintParticleMaxScale);
    copy.GetTransform().SetLocalScale(glm::vec3(s));
    const float r = random.Range(-PaintParticleYAngleRange, PaintParticleYAngleRange);
    copy.GetTransform().SetLocalEulerAngles(copy.GetTransform().LocalEulerAngles() +
                                            glm::vec3(0.0f, r, 0.0f));
    co_await Engine::WaitForSeconds{PaintLifetime};
    if (Engine::GameObject* alive = splash.Get())
    {
        alive->SetActive(false);
        m_Hidden.push_back(std::move(splash));
    }
}

} // namespace Ostrin::Glidepot::Gameplay
