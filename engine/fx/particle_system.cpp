#include "engine/fx/particle_system.h"

#include "engine/core/runtime.h"
#include "engine/render/component_registry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

void ParticleSystem::Awake()
{
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    m_Playing = true;
    m_Time = 0.0f;
    m_EmitCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    m_Playing = false;
    if (clear)
        m_Particles.clear();
}

bool ParticleSystem::IsEmitting() const
{
    return m_Playing && (Loop || m_Time < Duration);
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0 || static_cast<int>(m_Particles.size()) >= MaxParticles || !(StartLifetime > 0.0f))
        return;
    // The same for every particle of this call: where the emitter is, and its cone.
    const Transform& t = GetTransform();
    const EmitFrom from{t.Position(), t.Rotation(),
                        std::cos(glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)))};
    for (int i = 0; i < count; ++i)
        EmitOne(from);
}

void ParticleSystem::EmitOne(const EmitFrom& from)
{
    if (static_cast<int>(m_Particles.size()) >= MaxParticles)
        return;
    if (!m_Seeded)
    {
        m_Random.seed(RandomSeed);
        m_Seeded = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Uniform over the cap of directions within the cone.
    const float cosTheta = 1.0f - unit(m_Random) * (1.0f - from.CosCone);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(m_Random) * 2.0f * std::numbers::pi_v<float>;
    const glm::vec3 localDirection{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    const float r = Radius > 0.0f ? Radius * std::sqrt(unit(m_Random)) : 0.0f;
    const float psi = unit(m_Random) * 2.0f * std::numbers::pi_v<float>;
    const glm::vec3 localOffset{r * std::cos(psi), r * std::sin(psi), 0.0f};

    Particle p;
    p.Position = from.Position + from.Rotation * localOffset;
    p.Velocity = from.Rotation * localDirection * StartSpeed;
    p.StartColor = StartColor;
    p.Color = StartColor;
    p.StartSize = StartSize;
    p.Size = StartSize;
    p.Lifetime = StartLifetime;
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    dt = std::max(0.0f, dt);
    const float fall = -Gravity * dt;
    const float grow = EndSizeScale - 1.0f;
    // A particle's colour is its StartColor but for the alpha, which is all that is written here.
    bool dead = false;
    for (Particle& p : m_Particles)
    {
        p.Age += dt;
        p.Velocity.y += fall;
        p.Position += p.Velocity * dt;
        const float life = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
        p.Color.a = FadeOut ? p.StartColor.a * (1.0f - life) : p.StartColor.a;
        p.Size = p.StartSize * (1.0f + grow * life);
        dead |= p.Age >= p.Lifetime;
    }
    if (dead)
        std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (!m_Playing)
        return;
    const bool wasEmitting = IsEmitting();
    const float before = m_Time;
    m_Time += dt;
    if (wasEmitting && EmissionRate > 0.0f)
    {
        // A system that does not loop emits only for the part of this step inside its Duration.
        const float emitting = Loop ? dt : std::max(0.0f, std::min(m_Time, Duration) - before);
        m_EmitCarry += emitting * EmissionRate;
        const int due = static_cast<int>(std::floor(m_EmitCarry + 1e-4f));
        m_EmitCarry = std::max(0.0f, m_EmitCarry - static_cast<float>(due));
        Emit(due);
    }
    if (!Loop && m_Time >= Duration && m_Particles.empty())
        m_Playing = false;
}

void ParticleSystem::LateUpdate()
{
    Simulate(Object().GetScene().GetRuntime().GetTime().DeltaTime);
}

void ParticleSystem::OnEnable()
{
    ComponentRegistry<ParticleSystem>::Of(Object().GetScene().GetRuntime()).Add(*this, m_RegistrySlot);
}

void ParticleSystem::OnDisable()
{
    ComponentRegistry<ParticleSystem>::Of(Object().GetScene().GetRuntime()).Remove(m_RegistrySlot);
}

} // namespace Engine
