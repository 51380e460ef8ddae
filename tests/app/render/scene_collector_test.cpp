// What the renderer is told to draw: each light-model keyword that KVUtilities switches on reaches the
// frame as its own light model (the lit shader's variant), and a material without one as the plain model.
#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU

#include "app/render/scene_collector.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/kv_utilities.h"

#include <iterator>
#include <memory>
#include <string>

namespace
{

using Ostrin::KVUtilities;
using Ostrin::ShaderLightType;
using Render::LightModel;

TEST(SceneCollector, EveryLightKeywordOfKVUtilitiesReachesTheFrameAsItsOwnLightModel)
{
    // One sphere in the scene per case; the case's index in the table doubles as the sphere's x
    // position.
    struct Case
    {
        const char* Name;
        int Type; // -1: no keyword set
        LightModel Model;
    };
    const Case cases[] = {
        {"plain", -1, LightModel::Standard},
        {"soft", static_cast<int>(ShaderLightType::Soft), LightModel::Soft},
        {"hard", static_cast<int>(ShaderLightType::Hard), LightModel::Hard},
        {"overlay", static_cast<int>(ShaderLightType::Overlay), LightModel::Overlay},
        {"multiplied", static_cast<int>(ShaderLightType::Multiplied), LightModel::Multiplied},
        {"colorized", static_cast<int>(ShaderLightType::Colorized), LightModel::Colorized},
        {"outside the enum", 7, LightModel::Standard},
    };
    Engine::Runtime rt;
    // The callback reads cases by reference, so the table has to outlive the scene load below,
    // which it does as a local of this test.
    rt.Scenes().SetBuildList({{"Models", [&](Engine::Scene& scene)
                               {
                                   scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
                                   float x = 0.0f;
                                   for (const Case& c : cases)
                                   {
                                       auto material = std::make_shared<Engine::Material>(c.Name);
                                       // A Type of -1 leaves the material untouched, while 7 is
                                       // cast and passed on, so SetKeyword itself has to cope with
                                       // a value that is expected to end as the Standard model.
                                       if (c.Type >= 0)
                                           KVUtilities::SetKeyword(*material,
                                                                   static_cast<ShaderLightType>(c.Type));
                                       Engine::GameObject& o = scene.CreateObject(c.Name);
                                       // Cases land at x = 0, 1, 2 and so on up to 6, which lets a
                                       // draw be matched to its case without relying on draw
                                       // order.
                                       o.GetTransform().SetPosition({x, 0.0f, 0.0f});
                                       o.AddComponent<Engine::MeshRenderer>("Sphere", material);
                                       x += 1.0f;
                                   }
                               }}});
    rt.Scenes().LoadSceneNow(0);
    rt.Step(1.0 / 60);

    const Render::SceneView view = Render::CollectScene(rt, 540, 960);
    // The loop visits only the draws that exist, so without this count a sphere that was never
    // collected would go unnoticed.
    ASSERT_EQ(view.Draws.size(), std::size(cases));
    for (const Render::SceneDraw& d : view.Draws)
    {
        // Model[3].x is the translation along x. Adding 0.5 before the cast rounds to the nearest
        // index, so 2.9999 still picks case 3 instead of being cut to 2.
        const Case& c = cases[static_cast<std::size_t>(d.Model[3].x + 0.5f)];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(d.Light, c.Model);
    }
}

} // namespace

#endif
