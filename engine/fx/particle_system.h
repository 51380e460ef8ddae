// A CPU-simulated particle emitter. Particles leave the object's position in a cone around its forward
// axis, live in world space (they stay where they were emitted when the emitter moves on), and are
// simulated in LateUpdate by game time, after the frame's tweens have moved the emitter. The renderer
// draws each particle (ParticleAt): position, colour, size.
//
// Play starts emitting (EmissionRate per second) and restarts the Duration; Stop ends the emission and
// lets the living particles finish unless asked to clear them. A particle takes StartColor as it is when
// the particle is born, so a colour change shows on new particles only. Random choices come from the
// system's own generator (RandomSeed), so a headless run is repeatable.
//
// The particles are kept field by field (one array of x positions, one of ages, ...), so the step that
// moves them all each frame runs through plain float arrays that the compiler does four at a time.
#pragma once

#include "engine/core/component.h"
#include "engine/fx/particle.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <random>
#include <vector>

namespace Engine
{

class ParticleSystem final : public Component
{
public:
    glm::vec4 StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    float EmissionRate = 10.0f; // particles per second
    float StartLifetime = 1.0f; // seconds
    float StartSpeed = 1.0f;    // world units per second
    float StartSize = 0.1f;     // world units
    // Sizes run from StartSize to StartSize * EndSizeScale over a particle's life.
    float EndSizeScale = 1.0f;
    // The alpha runs down to 0 over a particle's life.
    bool FadeOut = true;
    // Half-angle of the emission cone, degrees; 0 emits straight along forward.
    float ConeAngle = 25.0f;
    // Particles start within this distance of the object's position, across the forward axis.
    float Radius = 0.0f;
    // Downward acceleration, world units per second squared.
    float Gravity = 0.0f;
    int MaxParticles = 200;
    bool Loop = true;
    float Duration = 1.0f; // seconds of emission per Play when not looping
    bool PlayOnAwake = true;
    std::uint32_t RandomSeed = 1;

    void Play();
    void Stop(bool clear = false);
    void Clear() { m_Lanes.Clear(); }
    // Emits count particles at once, playing or not (within MaxParticles).
    void Emit(int count);

    // Between Play and Stop; a system that does not loop stops playing once its Duration has passed and
    // its last particle has died.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const;
    std::size_t ParticleCount() const { return m_Lanes.Count(); }
    // The living particles in the order they were born (the order they are drawn in).
    Particle ParticleAt(std::size_t index) const;
    // Seconds since the last Play.
    float Time() const { return m_Time; }

    // Advances the simulation by dt seconds (LateUpdate does this with the frame's game time).
    void Simulate(float dt);

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct EmitFrom
    {
        glm::vec3 Position;
        glm::quat Rotation;
        float CosCone;
    };
    void EmitOne(const EmitFrom& from);
    // Drops the particles whose life is over (ended of them), keeping the order of the others.
    void RemoveDead(std::size_t ended);

    // Particle i is element First + i of every array. The ones before First have died: deaths come at
    // the front as a rule (particles live alike, the oldest first), and are dropped from the arrays
    // now and then instead of moving every array at each death.
    struct Lanes
    {
        std::vector<float> X, Y, Z, VelocityX, VelocityY, VelocityZ;
        std::vector<float> Age, Lifetime, Life; // Life: Age / Lifetime within 0..1, as of the last step
        std::vector<float> StartAlpha, Alpha, StartSize, Size;
        std::vector<glm::vec4> StartColor;
        std::size_t First = 0;

        std::size_t Count() const { return Age.size() - First; }
        template <class F>
        void ForEach(F&& f)
        {
            for (std::vector<float>* lane : {&X, &Y, &Z, &VelocityX, &VelocityY, &VelocityZ, &Age, &Lifetime,
                                             &Life, &StartAlpha, &Alpha, &StartSize, &Size})
                f(*lane);
            f(StartColor);
        }
        void Clear()
        {
            ForEach([](auto& lane) { lane.clear(); });
            First = 0;
        }
    };

    Lanes m_Lanes;
    std::mt19937 m_Random;
    bool m_Seeded = false;
    bool m_Playing = false;
    float m_Time = 0.0f;
    float m_EmitCarry = 0.0f; // the fraction of a particle owed from earlier frames
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
};

} // namespace Engine
