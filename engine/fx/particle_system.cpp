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

// Living particles and the generator's state are kept, so a replay continues the random sequence.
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
        Clear();
}

bool ParticleSystem::IsEmitting() const
{
    return m_Playing && (Loop || m_Time < Duration);
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0 || static_cast<int>(ParticleCount()) >= MaxParticles || !(StartLifetime > 0.0f))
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
    if (static_cast<int>(ParticleCount()) >= MaxParticles)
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

    const glm::vec3 position = from.Position + from.Rotation * localOffset;
    const glm::vec3 velocity = from.Rotation * localDirection * StartSpeed;
    Lanes& l = m_Lanes;
    l.X.push_back(position.x);
    l.Y.push_back(position.y);
    l.Z.push_back(position.z);
    l.VelocityX.push_back(velocity.x);
    l.VelocityY.push_back(velocity.y);
    l.VelocityZ.push_back(velocity.z);
    l.Age.push_back(0.0f);
    l.Lifetime.push_back(StartLifetime);
    l.Life.push_back(0.0f);
    l.StartAlpha.push_back(StartColor.a);
    l.Alpha.push_back(StartColor.a);
    l.StartSize.push_back(StartSize);
    l.Size.push_back(StartSize);
    l.StartColor.push_back(StartColor);
}

Particle ParticleSystem::ParticleAt(std::size_t index) const
{
    const Lanes& l = m_Lanes;
    const std::size_t i = l.First + index;
    Particle p;
    p.Position = {l.X[i], l.Y[i], l.Z[i]};
    p.Velocity = {l.VelocityX[i], l.VelocityY[i], l.VelocityZ[i]};
    p.StartColor = l.StartColor[i];
    p.Color = glm::vec4(glm::vec3(l.StartColor[i]), l.Alpha[i]);
    p.StartSize = l.StartSize[i];
    p.Size = l.Size[i];
    p.Age = l.Age[i];
    p.Lifetime = l.Lifetime[i];
    return p;
}

void ParticleSystem::RemoveDead(std::size_t ended)
{
    Lanes& l = m_Lanes;
    const std::size_t end = l.Age.size();
    auto dead = [&l](std::size_t i) { return l.Age[i] >= l.Lifetime[i]; };
    std::size_t alive = l.First;
    while (alive < end && dead(alive))
        ++alive;
    if (alive - l.First < ended)
    {
        // Some died behind a living one (a later particle given a shorter life): close the gaps.
        std::size_t kept = alive;
        for (std::size_t i = alive; i < end; ++i)
        {
            if (dead(i))
                continue;
            l.ForEach([i, kept](auto& lane) { lane[kept] = lane[i]; });
            ++kept;
        }
        l.ForEach([kept](auto& lane) { lane.resize(kept); });
    }
    l.First = alive;
    // The dead at the front go once they are as many as the living: each array moves its living once
    // for at least as many deaths.
    if (l.First >= l.Count())
    {
        const auto first = static_cast<std::ptrdiff_t>(l.First);
        l.ForEach([first](auto& lane) { lane.erase(lane.begin(), lane.begin() + first); });
        l.First = 0;
    }
}

namespace
{
struct StepConstants
{
    float Dt, Fall, Grow;
    bool FadeOut;
};

// One step of n particles, in arrays that never overlap (saying so lets the compiler take four at a
// time without checking first; each loop is kept to what it still does four at a time). Returns how
// many reached the end of their life.
std::size_t StepParticles(std::size_t n, const StepConstants k, float* __restrict x, float* __restrict y,
                          float* __restrict z, const float* __restrict velocityX, float* __restrict velocityY,
                          const float* __restrict velocityZ, float* __restrict age,
                          const float* __restrict lifetime, float* __restrict life,
                          const float* __restrict startAlpha, float* __restrict alpha,
                          const float* __restrict startSize, float* __restrict size)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        age[i] += k.Dt;
        velocityY[i] += k.Fall;
        x[i] += velocityX[i] * k.Dt;
        y[i] += velocityY[i] * k.Dt;
        z[i] += velocityZ[i] * k.Dt;
        life[i] = std::clamp(age[i] / lifetime[i], 0.0f, 1.0f);
    }
    std::size_t ended = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // A particle's colour is its StartColor but for the alpha, which is all that is written here.
        alpha[i] = k.FadeOut ? startAlpha[i] * (1.0f - life[i]) : startAlpha[i];
        size[i] = startSize[i] * (1.0f + k.Grow * life[i]);
        ended += age[i] >= lifetime[i] ? 1 : 0;
    }
    return ended;
}
} // namespace

void ParticleSystem::Simulate(float dt)
{
    dt = std::max(0.0f, dt);
    const StepConstants k{dt, -Gravity * dt, EndSizeScale - 1.0f, FadeOut};
    Lanes& l = m_Lanes;
    const std::size_t f = l.First;
    const std::size_t ended =
        StepParticles(l.Count(), k, l.X.data() + f, l.Y.data() + f, l.Z.data() + f, l.VelocityX.data() + f,
                      l.VelocityY.data() + f, l.VelocityZ.data() + f, l.Age.data() + f, l.Lifetime.data() + f,
                      l.Life.data() + f, l.StartAlpha.data() + f, l.Alpha.data() + f, l.StartSize.data() + f,
                      l.Size.data() + f);
    if (ended > 0)
        RemoveDead(ended);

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
    if (!Loop && m_Time >= Duration && ParticleCount() == 0)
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
