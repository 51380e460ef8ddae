/*
 * Drives a particle system in fixed time steps and checks emission, motion, ageing and removal
 * against values worked out by hand. Time passes either through whole runtime frames or by calling
 * Simulate on the system directly. Tests that need a known set of particles stop the system first
 * and use Emit, so the emission rate adds nothing of its own. Particles are read by index, which
 * follows birth order.
 */
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/render/component_registry.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// The emitter stands away from the origin, so a particle born at the world origin would show. The
// 5 s lifetime outlasts the short runs, so counts there equal the number emitted.
struct ParticleSystemTest : ::testing::Test
{
    Runtime Rt;
    GameObject* Emitter = nullptr;
    ParticleSystem* Ps = nullptr;

    void SetUp() override
    {
        Emitter = &Rt.CreateObject("ride");
        Emitter->GetTransform().SetPosition({1, 2, 3});
        Ps = &Emitter->AddComponent<ParticleSystem>();
        Ps->StartLifetime = 5.0f;
    }
    void Frames(int n, double dt = 0.1)
    {
        for (int i = 0; i < n; ++i)
            Rt.Step(dt);
    }
};
} // namespace

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRateWhateverTheFrameLength)
{
    EXPECT_TRUE(Ps->IsPlaying());
    for (double dt : {1.0 / 120, 1.0 / 60, 0.1, 0.5})
    {
        SCOPED_TRACE(dt);
        // Clears what the previous frame length left behind; otherwise the counts would add up
        // from one round to the next.
        Ps->Stop(true);
        Ps->Play();
        // Rounded because 2.0 / dt need not come out whole in floating point, and a plain cast
        // could lose a frame. The four lengths give 240, 120, 20 and 4 frames. At 0.5 s a single
        // frame has to emit 5 particles.
        const int frames = static_cast<int>(std::lround(2.0 / dt));
        Frames(frames, dt);
        EXPECT_EQ(Ps->ParticleCount(), 20u) << "10 per second for 2 s";
    }
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheEmitterWithinTheConeAndDieAtTheirLifetime)
{
    Ps->ConeAngle = 20.0f;
    Ps->StartSpeed = 2.0f;
    Ps->StartLifetime = 1.0f;
    Emitter->GetTransform().SetEulerAngles({-90, 0, 0}); // forward = world up
    Ps->Stop(true);
    Ps->Emit(50);
    ASSERT_EQ(Ps->ParticleCount(), 50u);
    Ps->Simulate(0.5f);
    for (std::size_t i = 0; i < Ps->ParticleCount(); ++i)
    {
        const Particle p = Ps->ParticleAt(i);
        const glm::vec3 travelled = p.Position - glm::vec3(1, 2, 3);
        // Speed 2 for 0.5 s is a distance of 1. It holds for every direction in the cone because
        // the particles start at the emitter's own position and no gravity acts.
        EXPECT_NEAR(glm::length(travelled), 1.0f, 1e-4f);
        // The cone angle is measured from the axis to the side, not across the cone. The clamp
        // keeps rounding slightly above 1 from turning acos into NaN.
        EXPECT_LE(std::acos(std::clamp(glm::normalize(travelled).y, -1.0f, 1.0f)),
                  glm::radians(20.0f) + 1e-4f);
    }
    // Brings the age to 0.5 + 0.5 = 1.0, exactly the lifetime: a particle dies on reaching it, not
    // only after passing it.
    Ps->Simulate(0.5f);
    EXPECT_EQ(Ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AStraightConeAndGravity)
{
    Ps->ConeAngle = 0.0f;
    Ps->Gravity = 10.0f;
    Ps->Stop();
    Ps->Emit(1);
    Ps->Simulate(0.5f);
    const Particle p = Ps->ParticleAt(0);
    EXPECT_NEAR(p.Position.z, 3.0f + 0.5f, 1e-5f) << "along forward (+z) at speed 1";
    EXPECT_NEAR(p.Position.x, 1.0f, 1e-5f);
    // Velocity is updated before position: it becomes -10 * 0.5 = -5, and the particle then falls
    // 5 * 0.5 = 2.5, from 2 to -0.5. Moving first would give no fall in this step, and the exact
    // formula only 1.25.
    EXPECT_NEAR(p.Position.y, 2.0f - 10.0f * 0.5f * 0.5f, 1e-5f) << "one semi-implicit step of gravity";
}

TEST_F(ParticleSystemTest, StartColourChangesReachOnlyParticlesBornAfterThem)
{
    // With fading on, the alpha would shrink with age and the exact colour comparisons below would
    // fail.
    Ps->FadeOut = false;
    Ps->StartColor = {0, 0, 0, 0}; // what a controller passes before any colour is set
    Ps->Emit(1);
    Ps->StartColor = {1, 0, 0, 1};
    Ps->Emit(1);
    // The system is still playing, so this step may add particles of its own. They come after the
    // two emitted by hand and leave indices 0 and 1 alone.
    Ps->Simulate(0.1f);
    EXPECT_EQ(Ps->ParticleAt(0).Color, glm::vec4(0, 0, 0, 0));
    EXPECT_EQ(Ps->ParticleAt(1).Color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheLivingFinishUnlessCleared)
{
    Frames(10);
    const std::size_t alive = Ps->ParticleCount();
    ASSERT_GT(alive, 0u);
    Ps->Stop();
    EXPECT_FALSE(Ps->IsPlaying());
    EXPECT_FALSE(Ps->IsEmitting());
    // The oldest particle is about 1.5 s old after these frames, well under its 5 s, so none may
    // be missing. The 60 frames that follow add 6 s and outlive them all.
    Frames(5);
    EXPECT_EQ(Ps->ParticleCount(), alive);
    Frames(60);
    EXPECT_EQ(Ps->ParticleCount(), 0u);
    Ps->Play();
    Frames(5);
    EXPECT_GT(Ps->ParticleCount(), 0u);
    Ps->Stop(true);
    EXPECT_EQ(Ps->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, FadesAndGrowsOverEachParticlesLife)
{
    Ps->StartLifetime = 2.0f;
    Ps->StartColor = {1, 1, 1, 0.8f};
    Ps->StartSize = 0.2f;
    Ps->EndSizeScale = 3.0f;
    Ps->Stop();
    Ps->Emit(1);
    Ps->Simulate(0.5f);
    // At 0.5 s of 2 s a quarter of the life is gone. Alpha falls linearly to 0.8 * 0.75 = 0.6, and
    // the size factor goes from 1 towards 3, reaching 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(Ps->ParticleAt(0).Color.a, 0.8f * 0.75f, 1e-5f);
    EXPECT_NEAR(Ps->ParticleAt(0).Size, 0.2f * 1.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, RespectsTheParticleCapAndARunThatDoesNotLoop)
{
    Ps->MaxParticles = 7;
    // Two seconds at 10 per second would give 20 particles, and none dies to free a place within
    // its 5 s, so the count stays at the cap.
    Frames(20);
    EXPECT_EQ(Ps->ParticleCount(), 7u);

    Ps->Stop(true);
    Ps->MaxParticles = 100;
    Ps->Loop = false;
    Ps->Duration = 0.5f;
    Ps->StartLifetime = 0.3f;
    Ps->Play();
    Frames(3, 0.25); // the last step reaches past the duration: only its first 0.25 s emit
    // The clock is at 0.75 s. Emission ended at 0.5 s, but a particle born close to that lives
    // until about 0.8 s, and the system counts as playing while one is left.
    EXPECT_TRUE(Ps->IsPlaying());
    EXPECT_FALSE(Ps->IsEmitting());
    Frames(3, 0.25);
    EXPECT_EQ(Ps->ParticleCount(), 0u);
    EXPECT_FALSE(Ps->IsPlaying()) << "a finished run stops by itself";
}

TEST_F(ParticleSystemTest, InactiveSystemsDoNotSimulateAndTheSameSeedRepeats)
{
    Emitter->SetActive(false);
    Frames(10);
    EXPECT_EQ(Ps->ParticleCount(), 0u);
    EXPECT_TRUE(ComponentRegistry<ParticleSystem>::Of(Rt).Live().empty());

    auto& a = Rt.CreateObject("a").AddComponent<ParticleSystem>();
    auto& b = Rt.CreateObject("b").AddComponent<ParticleSystem>();
    // Neither system is given a seed, so both draw the same sequence from the default one. A
    // radius above zero makes the birth positions depend on the draws too.
    a.Radius = b.Radius = 0.5f;
    a.Emit(5);
    b.Emit(5);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(a.ParticleAt(i).Position, b.ParticleAt(i).Position);
        EXPECT_EQ(a.ParticleAt(i).Velocity, b.ParticleAt(i).Velocity);
    }
    // Guards against the comparison above passing merely because every particle gets the same
    // values.
    EXPECT_NE(a.ParticleAt(0).Velocity, a.ParticleAt(1).Velocity);
}

TEST_F(ParticleSystemTest, TheDeadLeaveAndTheLivingKeepTheirOrderAndTheirValues)
{
    // A steady stream: every frame the oldest die at the front, and the rest stay in birth order.
    Ps->StartLifetime = 0.5f;
    for (int frame = 0; frame < 180; ++frame)
    {
        Rt.Step(1.0 / 60);
        // At 10 per second and 0.5 s of life about 5 are alive at once; the bounds of 6 here and 4
        // after the loop leave room for where a frame falls between births.
        ASSERT_LE(Ps->ParticleCount(), 6u);
        for (std::size_t i = 0; i < Ps->ParticleCount(); ++i)
        {
            const Particle p = Ps->ParticleAt(i);
            ASSERT_LT(p.Age, p.Lifetime);
            if (i > 0)
            {
                // Strictly younger, not equal: a frame of 1/60 s is shorter than the 0.1 s between
                // births, so two particles never share one.
                ASSERT_LT(p.Age, Ps->ParticleAt(i - 1).Age) << "frame " << frame << ", particle " << i;
            }
        }
    }
    EXPECT_GE(Ps->ParticleCount(), 4u);

    // One that dies between two living ones: the gap closes, the others keep what they had.
    Ps->Stop(true);
    Ps->FadeOut = false;
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    for (auto [colour, life] : {std::pair{red, 1.0f}, {green, 0.2f}, {blue, 1.0f}})
    {
        Ps->StartColor = colour;
        Ps->StartLifetime = life;
        Ps->Emit(1);
    }
    // A copy taken before the step, because blue moves from index 2 to index 1 when green is
    // removed.
    const Particle lastBefore = Ps->ParticleAt(2);
    // 0.3 s is past green's 0.2 s and short of the 1 s of the other two, so only the middle one
    // dies.
    Ps->Simulate(0.3f);
    ASSERT_EQ(Ps->ParticleCount(), 2u);
    EXPECT_EQ(Ps->ParticleAt(0).Color, red);
    EXPECT_EQ(Ps->ParticleAt(1).Color, blue);
    EXPECT_EQ(Ps->ParticleAt(1).Velocity, lastBefore.Velocity);
    // Exact equality works because one step without gravity is a single position plus velocity
    // times time. It also shows that a particle moved into a gap is advanced once, neither skipped
    // nor stepped twice.
    EXPECT_EQ(Ps->ParticleAt(1).Position, lastBefore.Position + lastBefore.Velocity * 0.3f);
    EXPECT_FLOAT_EQ(Ps->ParticleAt(1).Age, 0.3f);
}
