#include "game/scenes/templates.h"

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_shape.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/field.h"
#include "game/gameplay/particle_controller.h"
#include "game/gameplay/player.h"
#include "game/scenes/ball_animation.h"

#include <cmath>
#include <span>

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;

std::shared_ptr<Material> MakeMaterial(const char* name, glm::vec4 colour, float gloss)
{
    auto m = std::make_shared<Material>(name, colour);
    m->Glossiness = gloss;
    return m;
}

const std::shared_ptr<Material>& FloorMaterial()
{
    static const auto m = MakeMaterial("Floor", {0.97f, 0.96f, 0.93f, 1.0f}, 0.15f);
    return m;
}

const std::shared_ptr<Material>& BackgroundMaterial()
{
    static const auto m = MakeMaterial("Background", {0.66f, 0.72f, 0.80f, 1.0f}, 0.0f);
    return m;
}

} // namespace

const std::shared_ptr<Material>& GroundMaterial()
{
    // A shade under the background tiles, so the gaps between them read as a faint grid.
    static const auto m = MakeMaterial("Ground", {0.655f, 0.715f, 0.795f, 1.0f}, 0.0f);
    return m;
}

const std::shared_ptr<Material>& SeamFloorMaterial()
{
    // As dark as the tiles' shaded sides, so a seam reads the same seen end-on or from the side.
    static const auto m = MakeMaterial("SeamFloor", {0.36f, 0.41f, 0.49f, 1.0f}, 0.0f);
    return m;
}

namespace
{
struct Colour
{
    const char* Name;
    glm::vec4 Ball;
    const char* Mark;
};
// Distinct in hue and in lightness, and each with its own shape mark, so they stay apart for colour-blind
// players and in grey scale too.
constexpr Colour kColours[] = {
    {"Coral", {0.94f, 0.42f, 0.38f, 1.0f}, "MarkCircle"},
    {"Teal", {0.16f, 0.64f, 0.62f, 1.0f}, "MarkTriangle"},
    {"Amber", {0.98f, 0.74f, 0.24f, 1.0f}, "MarkSquare"},
    {"Violet", {0.52f, 0.44f, 0.86f, 1.0f}, "MarkDiamond"},
    {"Sky", {0.36f, 0.66f, 0.95f, 1.0f}, "MarkStar"},
    {"Leaf", {0.45f, 0.74f, 0.33f, 1.0f}, "MarkPlus"},
    {"Rose", {0.90f, 0.45f, 0.72f, 1.0f}, "MarkCross"},
    {"Slate", {0.33f, 0.38f, 0.47f, 1.0f}, "MarkHexagon"},
};

// Relative luminance of a colour given in sRGB.
float Luminance(glm::vec4 c)
{
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

constexpr glm::vec4 kMarkLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMarkDark{0.16f, 0.18f, 0.24f, 1.0f};
constexpr float kMarkTie = 0.205f;
// A flat blot of paint left on a crossed cell; the ball's scale range (about a tenth) makes it a blot
// of a third to most of a cell.
Template PaintSplashTemplate()
{
    return {"PaintSplash", [](GameObject& root)
            {
                GameObject& blot = root.GetScene().CreateObject("Blot", &root.GetTransform());
                blot.GetTransform().SetLocalPosition({0.0f, 0.012f, 0.0f});
                blot.GetTransform().SetLocalScale(glm::vec3(6.0f));
                auto& disc = blot.AddComponent<MeshRenderer>("TargetDisc");
                disc.CastShadows = false;
            }};
}

ParticleSystem& Emitter(GameObject& root, const char* name)
{
    GameObject& o = root.GetScene().CreateObject(name, &root.GetTransform());
    o.GetTransform().SetLocalPosition({0.0f, 0.08f, 0.0f});
    o.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // upward
    auto& system = o.AddComponent<ParticleSystem>();
    system.PlayOnAwake = false;
    return system;
}

// Dust kicked up while the ball rides, and a burst where it stops.
void AddBallEffects(GameObject& root, Gameplay::Player& player)
{
    ParticleSystem& ride = Emitter(root, "Ride");
    ride.EmissionRate = 40.0f;
    ride.StartLifetime = 0.45f;
    ride.StartSpeed = 0.7f;
    ride.StartSize = 0.12f;
    ride.EndSizeScale = 0.3f;
    ride.ConeAngle = 40.0f;
    ride.Radius = 0.25f;
    ride.Gravity = 1.5f;
    ride.MaxParticles = 60;
    ParticleSystem& smash = Emitter(root, "Smash");
    smash.Loop = false;
    smash.Duration = 0.06f;
    smash.EmissionRate = 400.0f;
    smash.StartLifetime = 0.4f;
    smash.StartSpeed = 2.2f;
    smash.StartSize = 0.1f;
    smash.EndSizeScale = 0.4f;
    smash.ConeAngle = 75.0f;
    smash.Gravity = 6.0f;
    smash.MaxParticles = 40;
    auto& particles = root.AddComponent<Gameplay::ParticleController>();
    particles.SetSystems(&ride, &smash, PaintSplashTemplate());
    particles.PaintParticleYAngleRange = 180.0f;
    player.SetParticle(&particles);
}

// What a touch finds a cell by: its tile, and a plate through the centre of a ball standing on it. The ball
// is drawn above its cell, so a touch on its upper part lies over the cell behind. The plate, square to the
// camera's view and a little wider than the ball, takes every touch on the ball for this cell. A box around
// the ball would take touches on the lower part of the ball behind it too; the plate keeps clear of that
// ball's outline.
std::span<const BoxShape> CellTouchShapes()
{
    static const BoxShape shapes[] = {
        {glm::vec3(0.0f, -0.15f, 0.0f), glm::vec3(1.0f, 0.3f, 1.0f)},
        {glm::vec3(0.0f, BallRestHeight, 0.0f), glm::vec3(BallDiameter + 0.04f, BallDiameter + 0.04f, 0.02f),
         glm::normalize(glm::angleAxis(glm::radians(MainCameraPitch), glm::vec3(1.0f, 0.0f, 0.0f)))},
    };
    return shapes;
}

// The ring of a target's colour just above a cell's tile.
MeshRenderer& AddTargetMarker(GameObject& cell)
{
    GameObject& marker = cell.GetScene().CreateObject("TargetMarker", &cell.GetTransform());
    marker.GetTransform().SetLocalPosition({0.0f, 0.005f, 0.0f});
    auto& ring = marker.AddComponent<MeshRenderer>("TargetRing");
    ring.CastShadows = false;
    return ring;
}
} // namespace

Template FieldTemplate()
{
    return {"Field", [](GameObject& root)
            {
                auto& tile = root.AddComponent<MeshRenderer>("FloorTile", FloorMaterial());
                auto& field = root.AddComponent<Gameplay::Field>();
                field.SetRenderers(&tile, AddTargetMarker);
                field.SetTouchShapes(CellTouchShapes());
            }};
}

Template BackgroundTileTemplate()
{
    return {"Background", [](GameObject& root)
            {
                GameObject& slab = root.GetScene().CreateObject("Slab", &root.GetTransform());
                slab.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
                slab.AddComponent<MeshRenderer>("BackgroundTile", BackgroundMaterial());
            }};
}

Template BallTemplate()
{
    return {"Ball", [](GameObject& root)
            {
                auto& player = root.AddComponent<Gameplay::Player>();
                GameObject& visual = root.GetScene().CreateObject("Visual", &root.GetTransform());
                visual.GetTransform().SetLocalPosition({0.0f, BallRestHeight, 0.0f});
                visual.GetTransform().SetLocalScale(glm::vec3(BallDiameter));
                auto& sphere = visual.AddComponent<MeshRenderer>("Sphere");
                auto& animator = root.AddComponent<Animator>();
                AddBallStates(animator, visual);
                player.SetRenderers(&sphere, {});
                AddBallEffects(root, player);
                player.SetAnimator(&animator);
                // The glide leaves from rest over its first half-cell and comes to rest over its last; the
                // slopes of 1 where they meet the straight middle keep the speed continuous.
                player.SetMoveCurves(AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}),
                                     AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
            }};
}

std::vector<std::shared_ptr<PlayerSetup>> ColourSets()
{
    std::vector<std::shared_ptr<PlayerSetup>> sets;
    for (const Colour& c : kColours)
    {
        auto set = std::make_shared<PlayerSetup>();
        set->Name = c.Name;
        set->PlayerColor = c.Ball;
        set->PlayerMat = MakeMaterial(c.Name, c.Ball, 0.85f);
        set->FloorMat = MakeMaterial(c.Name, c.Ball, 0.2f);
        set->UIColor = c.Ball;
        set->ParticleColor = c.Ball;
        set->ParticleMat = MakeMaterial(c.Name, c.Ball, 0.0f);
        set->MarkMesh = c.Mark;
        // Whichever of white and ink stands out more on the ball (they tie at a luminance of about 0.2);
        // on the pale floor the ring's own colour, darkened where it is light itself.
        const bool light = Luminance(c.Ball) > kMarkTie;
        set->MarkColor = light ? kMarkDark : kMarkLight;
        set->TargetMarkColor = light ? glm::vec4(glm::vec3(c.Ball) * 0.62f, 1.0f) : c.Ball;
        sets.push_back(std::move(set));
    }
    return sets;
}

} // namespace Ostrin::Glidepot::Scenes
