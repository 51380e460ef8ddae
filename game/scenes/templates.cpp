#include "game/scenes/templates.h"

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/field.h"
#include "game/gameplay/player.h"
#include "game/scenes/ball_animation.h"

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

struct Colour
{
    const char* Name;
    glm::vec4 Ball;
};
// Distinct in hue and in lightness, so they stay apart for colour-blind players too.
constexpr Colour kColours[] = {
    {"Coral", {0.94f, 0.42f, 0.38f, 1.0f}}, {"Teal", {0.16f, 0.64f, 0.62f, 1.0f}},
    {"Amber", {0.98f, 0.74f, 0.24f, 1.0f}}, {"Violet", {0.52f, 0.44f, 0.86f, 1.0f}},
    {"Sky", {0.36f, 0.66f, 0.95f, 1.0f}},   {"Leaf", {0.45f, 0.74f, 0.33f, 1.0f}},
    {"Rose", {0.90f, 0.45f, 0.72f, 1.0f}},  {"Slate", {0.33f, 0.38f, 0.47f, 1.0f}},
};
} // namespace

Template FieldTemplate()
{
    return {"Field", [](GameObject& root)
            {
                auto& tile = root.AddComponent<MeshRenderer>("FloorTile", FloorMaterial());
                root.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.3f, 1.0f), glm::vec3(0.0f, -0.15f, 0.0f));
                GameObject& marker = root.GetScene().CreateObject("TargetMarker", &root.GetTransform());
                marker.GetTransform().SetLocalPosition({0.0f, 0.005f, 0.0f});
                auto& ring = marker.AddComponent<MeshRenderer>("TargetRing");
                ring.CastShadows = false;
                root.AddComponent<Gameplay::Field>().SetRenderers(&tile, &ring);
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
        sets.push_back(std::move(set));
    }
    return sets;
}

} // namespace Ostrin::Glidepot::Scenes
