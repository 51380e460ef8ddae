// ParticleController on its own (silent systems after the first frame, Init's colour, the paint splash
// and its lifetime) and in play (ride while a ball slides, a smash where it stops, a splash per painted
// cell scaled within the ball's range).
#include "board_fixture.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/particle_controller.h"
#include "game/gameplay/player_setup_randomizer.h"

#include <gtest/gtest.h>
#include <set>

using namespace BoardTest;
using Ostrin::Glidepot::Gameplay::ParticleController;
using Ostrin::Glidepot::Gameplay::PlayerSetupRandomizer;

namespace
{
// Builds a ball with a ride and a smash system as children, wires them to the controller by hand
// and runs one frame, so each test starts after start-up. The tests then call the controller
// directly, move game time on with RunFor and read the result from the scene's objects through
// Splashes.
struct ParticleControllerTest : ::testing::Test
{
    Engine::Runtime Rt;
    ParticleController* Fx = nullptr;
    Engine::ParticleSystem* RideSystem = nullptr;
    Engine::ParticleSystem* SmashSystem = nullptr;

    ParticleControllerTest()
    {
        // Splashes searches the active scene, so an empty one has to be loaded before any object
        // is made.
        Rt.Scenes().SetBuildList({{"fx", [](Engine::Scene&) {}}});
        Rt.Scenes().LoadSceneNow(0);
        Engine::GameObject& ball = Rt.CreateObject("Ball");
        // A turn other than zero, so that a splash which takes over the controller's rotation can
        // be told from one left unturned.
        ball.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        Engine::GameObject& ride = Rt.CreateObject("Ride", &ball.GetTransform());
        Engine::GameObject& smash = Rt.CreateObject("Smash", &ball.GetTransform());
        // Switched off before the first frame, so the first test can show that start-up turns it
        // on.
        ride.SetActive(false);
        RideSystem = &ride.AddComponent<Engine::ParticleSystem>(); // plays on awake
        SmashSystem = &smash.AddComponent<Engine::ParticleSystem>();
        Fx = &ball.AddComponent<ParticleController>();
        // The splash template: a name that Splashes searches for, and a renderer on which the
        // tests read the paint material.
        Fx->SetSystems(RideSystem, SmashSystem, {"Splash", [](Engine::GameObject& root) {
                                                     root.AddComponent<Engine::MeshRenderer>("TargetDisc");
                                                 }});
        Rt.Step(1.0 / 60);
    }
    // The splashes on show; hidden:true the ones kept out of sight for later cells.
    std::vector<Engine::GameObject*> Splashes(bool hidden = false)
    {
        std::vector<Engine::GameObject*> out;
        // An object on show has ActiveSelf true and passes with hidden false; a hidden one passes
        // with hidden true. Destroyed objects still in the list are left out either way.
        for (const auto& o : Rt.Scenes().ActiveScene()->Objects())
            if (o->IsAlive() && o->Name() == "Splash" && o->ActiveSelf() != hidden)
                out.push_back(o.get());
        return out;
    }
    void RunFor(double seconds)
    {
        // Rounded to whole frames, so 0.5 s is 30 steps and a product just under a whole number
        // does not lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i)
            Rt.Step(1.0 / 60);
    }
};
} // namespace

TEST_F(ParticleControllerTest, BothSystemsAreActiveAndSilentAfterTheFirstFrame)
{
    EXPECT_TRUE(RideSystem->Object().ActiveSelf());
    EXPECT_FALSE(RideSystem->IsPlaying());
    EXPECT_FALSE(SmashSystem->IsPlaying());
}

TEST_F(ParticleControllerTest, SwitchingASystemOnGivesItTheColourOfInitAndZeroBeforeAnyInit)
{
    // No Init has run yet, so the colour handed over is still zero. The ride keeps it through the
    // later Init, because the colour is copied when a system is switched and not when Init stores
    // it.
    Fx->SetParticleRide(true);
    EXPECT_TRUE(RideSystem->IsPlaying());
    EXPECT_EQ(RideSystem->StartColor, glm::vec4(0.0f));
    Fx->Init({0.2f, 0.4f, 0.6f, 1.0f}, std::make_shared<Engine::Material>("Paint"));
    Fx->SetParticleSmash(true);
    EXPECT_EQ(SmashSystem->StartColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(RideSystem->StartColor, glm::vec4(0.0f)) << "a system not switched since keeps its colour";
    // Switching off copies the colour too: the ride stops and yet goes from zero to Init's colour.
    Fx->SetParticleRide(false);
    EXPECT_FALSE(RideSystem->IsPlaying());
    EXPECT_EQ(RideSystem->StartColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(ParticleControllerTest, ASplashLivesForOnePointSixSecondsOfGameTime)
{
    auto paint = std::make_shared<Engine::Material>("Paint");
    Fx->Init(glm::vec4(1.0f), paint);
    Fx->SpawnPaint({2.0f, 0.0f, 3.0f});
    RunFor(0.5);
    Fx->SpawnPaint({4.0f, 0.0f, 3.0f});
    // Index 0 is taken as the older splash, which relies on the scene listing its objects in the
    // order they were made.
    auto splashes = Splashes();
    ASSERT_EQ(splashes.size(), 2u);
    const Engine::Transform& first = splashes[0]->GetTransform();
    EXPECT_EQ(first.Parent(), nullptr);
    EXPECT_EQ(first.Position(), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(first.LocalScale(), glm::vec3(1.0f)) << "scale 1 with the defaults";
    EXPECT_NEAR(first.EulerAngles().y, 30.0f, 1e-3f) << "the controller's rotation with the defaults";
    EXPECT_EQ(splashes[0]->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), paint);

    // 1.6 s is 96 frames. 30 have run, and these 64 bring the first splash to 94, two short of its
    // end.
    RunFor(1.6 - 0.5 - 2.0 / 60);
    EXPECT_EQ(Splashes().size(), 2u) << "just before 1.6 s";
    RunFor(3.0 / 60); // the frame that reaches 1.6 s, give or take the float sum of the frame times
    EXPECT_EQ(Splashes().size(), 1u) << "the first is gone at 1.6 s, the second lives on";
    // The second splash came at frame 30 and is due at 30 + 96 = 126; after this run 97 + 30 = 127
    // frames have passed.
    RunFor(0.5);
    EXPECT_TRUE(Splashes().empty());
}

TEST_F(ParticleControllerTest, AHiddenSplashIsShownAgainForALaterCellAsANewOneWouldBe)
{
    auto paint = std::make_shared<Engine::Material>("Paint");
    Fx->Init(glm::vec4(1.0f), paint);
    // Real ranges instead of the defaults, so that scale and turn depend on the random draws
    // compared below.
    Fx->PaintParticleMinScale = 0.5f;
    Fx->PaintParticleMaxScale = 2.0f;
    Fx->PaintParticleYAngleRange = 90.0f;
    Fx->SpawnPaint({2.0f, 0.0f, 3.0f});
    RunFor(2.0);
    ASSERT_EQ(Splashes(true).size(), 1u);
    Engine::GameObject* first = Splashes(true)[0];
    EXPECT_EQ(first->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), paint);

    // The same draws as a fresh copy would get, at the same place.
    Engine::Random::Of(Rt).InitState(11);
    Fx->SpawnPaint({5.0f, 0.0f, -1.0f});
    const auto again = Splashes();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], first) << "the hidden one is shown";
    EXPECT_TRUE(Splashes(true).empty());
    // The same seed again, so this spawn draws the same numbers as the one before. The comparison
    // holds only while showing a hidden splash and making a new one take the same draws in the
    // same order.
    Engine::Random::Of(Rt).InitState(11);
    Fx->SpawnPaint({5.0f, 0.0f, -1.0f});
    const auto both = Splashes();
    ASSERT_EQ(both.size(), 2u) << "none hidden: a new copy";
    const Engine::Transform& reused = first->GetTransform();
    // Picks whichever of the two is not the reused one, so the check does not depend on list
    // order.
    const Engine::Transform& made = (both[0] == first ? both[1] : both[0])->GetTransform();
    EXPECT_EQ(reused.Position(), made.Position());
    EXPECT_EQ(reused.LocalRotation(), made.LocalRotation());
    EXPECT_EQ(reused.LocalScale(), made.LocalScale());

    RunFor(2.0);
    EXPECT_EQ(Splashes(true).size(), 2u);
    Rt.Destroy(Fx->Object());
    Rt.Step(1.0 / 60);
    EXPECT_TRUE(Splashes(true).empty()) << "the hidden ones die with the controller";
}

// Hiding a splash depends on its living controller: 2.0 s is well past the 1.6 s lifetime, and the
// splash is still on show. Splashes already hidden go with the controller instead, as the test
// above checks.
TEST_F(ParticleControllerTest, ASplashStaysWhenItsControllerDiesFirst)
{
    Fx->SpawnPaint({0.0f, 0.0f, 0.0f});
    Rt.Destroy(Fx->Object());
    RunFor(2.0);
    EXPECT_EQ(Splashes().size(), 1u);
}

TEST_F(ParticleControllerTest, ASplashStaysWhenItsControllerIsDeactivatedFirstAndNoneComesWhileInactive)
{
    Engine::GameObject& ball = Fx->Object();
    Fx->SpawnPaint({1.0f, 0.0f, 0.0f});
    RunFor(0.5);
    // The first splash is 0.5 s old here. Its hiding is dropped for good: activating the ball
    // again does not take it up, so it outlasts the later one.
    ball.SetActive(false);
    Fx->SpawnPaint({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Splashes().size(), 1u) << "an inactive controller paints nothing";
    RunFor(2.0);
    ball.SetActive(true);
    Fx->SpawnPaint({3.0f, 0.0f, 0.0f});
    RunFor(0.5);
    EXPECT_EQ(Splashes().size(), 2u);
    // Brings the third spawn to 2.0 s, past its lifetime, while the first has been on show for 4.5
    // s.
    RunFor(1.5);
    const auto left = Splashes();
    ASSERT_EQ(left.size(), 1u) << "the later splash goes in its time";
    EXPECT_EQ(left[0]->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f)) << "the first stays";
}

TEST_F(ParticleControllerTest, SplashScaleAndTurnAreDrawnWithinTheirRanges)
{
    Fx->PaintParticleMinScale = 0.05f;
    Fx->PaintParticleMaxScale = 0.15f;
    Fx->PaintParticleYAngleRange = 45.0f;
    // A fixed seed gives the same draws on each run, so the spread check at the end does not hang
    // on luck.
    Engine::Random::Of(Rt).InitState(3);
    bool low = false, high = false;
    // All 40 come without a frame between them, so none is hidden and reused before the sizes are
    // read.
    for (int i = 0; i < 40; ++i)
        Fx->SpawnPaint({0.0f, 0.0f, 0.0f});
    for (Engine::GameObject* splash : Splashes())
    {
        const float s = splash->GetTransform().LocalScale().x;
        EXPECT_GE(s, 0.05f);
        EXPECT_LE(s, 0.15f);
        low = low || s < 0.08f;
        high = high || s > 0.12f;
        float turn = splash->GetTransform().EulerAngles().y - 30.0f;
        // Brings the difference into -180 to 180. An angle read as 345 gives 345 - 30 = 315, which
        // becomes -45 and lies within the range.
        turn = std::remainder(turn, 360.0f);
        EXPECT_LE(std::abs(turn), 45.0f + 1e-3f);
    }
    EXPECT_TRUE(low && high) << "the draws spread over the range";
}

TEST(PlayerSetupRandomizerTest, GivesTheBallOneOfItsSetsAndChangesNothingWithoutSetsOrBall)
{
    Engine::Runtime rt;
    rt.Scenes().SetBuildList({{"r", [](Engine::Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    auto a = std::make_shared<PlayerSetup>();
    auto b = std::make_shared<PlayerSetup>();
    // Built as a template builds: the sets are in place before Awake.
    auto make = [&rt](std::vector<std::shared_ptr<PlayerSetup>> sets, bool withBall) -> Player*
    {
        // The batch ends when make returns, after the sets are filled in, so the caller reads a
        // Setup that has already been drawn.
        Engine::Runtime::CreationBatch batch(rt);
        Engine::GameObject& o = rt.CreateObject("Ball");
        Player* player = withBall ? &o.AddComponent<Player>() : nullptr;
        o.AddComponent<PlayerSetupRandomizer>().m_Setups = std::move(sets);
        return player;
    };
    std::set<PlayerSetup*> seen;
    // No seed is set here. If both sets are equally likely, 30 draws miss one of them about once
    // in 500 million runs.
    for (int i = 0; i < 30; ++i)
    {
        Player* p = make({a, b}, true);
        ASSERT_TRUE(p->Setup == a || p->Setup == b);
        seen.insert(p->Setup.get());
    }
    EXPECT_EQ(seen.size(), 2u) << "both sets are drawn";
    EXPECT_EQ(make({}, true)->Setup, nullptr) << "no sets: unchanged";
    // make returns null here whatever happens; the point is that the randomizer wakes without a
    // Player beside it.
    EXPECT_EQ(make({a}, false), nullptr); // no ball: nothing to do
}

namespace
{
struct EffectsInPlayTest : BoardFixture
{
};
} // namespace

TEST_F(EffectsInPlayTest, ASlideRidesSplashesEachPaintedCellAndSmashesWhereItStops)
{
    Play({LevelText({"1...2", "....A", "B...."})});
    Player& ball = Ball(0);
    ParticleController* fx = ball.Particle();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(ball.Setup, nullptr);
    EXPECT_EQ(fx->ParticleColor(), ball.Setup->ParticleColor) << "Init with the ball's colour set";
    EXPECT_FALSE(fx->Ride()->IsPlaying());

    // Makes ball 0 the current one, so that the key moves it and not the ball at the far end of
    // the row.
    Match().SetCurrentPlayer(&ball);
    Key(KeyFor(EDirection::Right));
    EXPECT_TRUE(fx->Ride()->IsPlaying()) << "riding from the start of the slide";
    RunFor(1.0);
    EXPECT_FALSE(fx->Ride()->IsPlaying());
    const auto fxEvents = Of("fx");
    std::vector<std::string> kinds;
    for (const auto& e : fxEvents)
        kinds.push_back(e.R.at("kind"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"ride", "splash", "splash", "splash", "smash"}))
        << "three cells crossed before ball 2";
    // front and back are the ride and the smash, as the order checked above guarantees.
    const double smashAt = fxEvents.back().T;
    // Three steps in 0.3 s make D 0.1 s; two frames of slack allow for the frame grid.
    EXPECT_NEAR(smashAt - fxEvents.front().T, 0.3, 2.0 / 60) << "n = 4: the arrival at D * 3";

    int splashes = 0;
    for (const auto& o : Rt.Scenes().ActiveScene()->Objects())
        if (o->IsAlive() && o->ActiveSelf() && o->Name() == "PaintSplash")
        {
            ++splashes;
            const float s = o->GetTransform().LocalScale().x;
            EXPECT_GE(s, ball.OnePaintParticleMinValue);
            EXPECT_LE(s, ball.OnePaintParticleMaxValue);
        }
    EXPECT_EQ(splashes, 3) << "the splashes of this slide still live";
    // The splashes were under 1.0 s old at the count above; another 1.6 s takes each past its
    // lifetime.
    RunFor(1.6);
    splashes = 0;
    for (const auto& o : Rt.Scenes().ActiveScene()->Objects())
        splashes += o->IsAlive() && o->ActiveSelf() && o->Name() == "PaintSplash";
    EXPECT_EQ(splashes, 0);
}
