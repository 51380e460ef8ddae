// The colour sets read without their colour: every set has its own shape mark, and the marks stand out
// from the ball (and the target's mark from the floor) at 3:1 or better, as a player with normal colour
// vision, with protanopia or with deuteranopia sees them (simulated with the Machado, Oliveira and
// Fernandes matrices for full severity).
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/scenes/templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{
using Matrix = std::array<std::array<float, 3>, 3>;

float Linear(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 Simulated(glm::vec4 srgb, const Matrix* m)
{
    const glm::vec3 l(Linear(srgb.r), Linear(srgb.g), Linear(srgb.b));
    if (!m)
        return l;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp((*m)[i][0] * l.r + (*m)[i][1] * l.g + (*m)[i][2] * l.b, 0.0f, 1.0f);
    return out;
}

float Contrast(glm::vec4 a, glm::vec4 b, const Matrix* m)
{
    auto luminance = [&](glm::vec4 c)
    {
        const glm::vec3 l = Simulated(c, m);
        return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
} // namespace

TEST(PaletteTest, EachColourSetHasItsOwnMarkThatStandsOutInEveryView)
{
    Engine::Runtime rt;
    rt.Scenes().SetBuildList({{"s", [](Engine::Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    Engine::GameObject& cell = rt.Instantiate(Ostrin::Glidepot::Scenes::FieldTemplate());
    const glm::vec4 floor = cell.GetComponent<Engine::MeshRenderer>()->SharedMaterial()->Color;

    const auto sets = Ostrin::Glidepot::Scenes::ColourSets();
    ASSERT_GE(sets.size(), 4u) << "the levels use up to four colours";
    std::set<std::string> marks;
    for (const auto& set : sets)
    {
        SCOPED_TRACE(set->Name);
        EXPECT_FALSE(set->MarkMesh.empty());
        EXPECT_TRUE(marks.insert(set->MarkMesh).second) << set->MarkMesh << " is used twice";
        struct View
        {
            const char* Name;
            const Matrix* Simulation;
        };
        for (const View view :
             {View{"normal", nullptr}, {"protanopia", &kProtanopia}, {"deuteranopia", &kDeuteranopia}})
        {
            SCOPED_TRACE(view.Name);
            EXPECT_GE(Contrast(set->MarkColor, set->PlayerColor, view.Simulation), 3.0f)
                << "mark on the ball";
            EXPECT_GE(Contrast(set->TargetMarkColor, floor, view.Simulation), 3.0f)
                << "target mark on the floor";
        }
    }
}

TEST(PaletteTest, TheMutedTextOfTheInterfaceReadsOnItsCardsAt4Point5To1)
{
    namespace UiFactory = Engine::UiFactory;
    // The captions under the settings buttons and the win panel's hint on the card; the ad tag on the
    // white banner.
    for (const glm::vec4 behind : {UiFactory::kPaper, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)})
        EXPECT_GE(Contrast(UiFactory::kMutedInk, behind, nullptr), 4.5f);
}
