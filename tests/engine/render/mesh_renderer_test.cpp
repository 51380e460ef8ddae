/*
 * Covers materials, the renderers that share or copy them, and the registry that lists live
 * components. A renderer draws with the shared material it was given until GetMaterial is called;
 * from then on it keeps a private copy, which lasts until SetMaterial replaces it. The registry
 * tests enable, disable and destroy components and expect the list and the main light to follow at
 * once, before the next Step frees anything.
 */
#include "engine/core/runtime.h"
#include "engine/render/component_registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

TEST(MaterialTest, KeywordsSwitchOnAndOffAndCopiesAreIndependent)
{
    Material m("Ball");
    m.EnableKeyword("KV_LIGHT_SOFT");
    // Enabling twice keeps one entry, so the single DisableKeyword below is enough. The list is
    // sorted: HARD comes first although it was switched on last.
    m.EnableKeyword("KV_LIGHT_SOFT");
    m.SetKeyword("KV_LIGHT_HARD", true);
    EXPECT_EQ(m.Keywords(), (std::vector<std::string>{"KV_LIGHT_HARD", "KV_LIGHT_SOFT"}));
    m.DisableKeyword("KV_LIGHT_SOFT");
    m.DisableKeyword("KV_LIGHT_OVERLAY"); // not on: harmless
    m.SetKeyword("KV_LIGHT_HARD", false);
    EXPECT_FALSE(m.IsKeywordEnabled("KV_LIGHT_SOFT"));
    EXPECT_TRUE(m.Keywords().empty());

    m.EnableKeyword("A");
    Material copy = m;
    copy.DisableKeyword("A");
    copy.EnableKeyword("B");
    EXPECT_TRUE(m.IsKeywordEnabled("A"));
    EXPECT_FALSE(m.IsKeywordEnabled("B"));
}

TEST(MeshRendererTest, SharedMaterialIsSharedAndGetMaterialMakesAndKeepsAnOwnCopy)
{
    Runtime rt;
    auto asset = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    asset->EnableKeyword("KV_LIGHT_SOFT");
    auto& a = rt.CreateObject("a").AddComponent<MeshRenderer>("Sphere", asset);
    auto& b = rt.CreateObject("b").AddComponent<MeshRenderer>("Sphere", asset);
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
    EXPECT_FALSE(a.HasOwnMaterial());

    // The first call makes the copy, keywords included, and puts it into the renderer in place of
    // the asset.
    std::shared_ptr<Material> own = a.GetMaterial();
    EXPECT_NE(own, asset);
    EXPECT_EQ(own->Name, "Red (Instance)");
    EXPECT_TRUE(own->IsKeywordEnabled("KV_LIGHT_SOFT"));
    own->Color = {0, 1, 0, 1};
    EXPECT_EQ(asset->Color, glm::vec4(1, 0, 0, 1)) << "the asset and the other renderer keep their look";
    EXPECT_EQ(b.SharedMaterial()->Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a.GetMaterial(), own) << "the copy is kept";
    EXPECT_EQ(a.SharedMaterial(), own) << "and is what the renderer draws with";

    // The renderer lets go of its copy, while the local pointer keeps that material alive.
    a.SetMaterial(asset);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), asset);
    EXPECT_NE(a.GetMaterial(), asset) << "after an assignment the next GetMaterial copies again";

    auto& bare = rt.CreateObject("c").AddComponent<MeshRenderer>("Quad");
    EXPECT_EQ(bare.SharedMaterial(), nullptr);
    // Without a material the copy is made from a default one, so the result can be used without a
    // null check.
    EXPECT_EQ(bare.GetMaterial()->Name, "Default (Instance)");
}

TEST(RenderRegistryTest, ListsEnabledRenderersOnActiveObjectsInOrder)
{
    Runtime rt;
    auto& registry = ComponentRegistry<MeshRenderer>::Of(rt);
    std::vector<MeshRenderer*> made;
    for (int i = 0; i < 100; ++i)
        made.push_back(&rt.CreateObject("r" + std::to_string(i)).AddComponent<MeshRenderer>("Quad"));
    EXPECT_EQ(registry.Live().size(), 100u);
    // Destroys the 50 even ones. Their pointers go stale at the Step below, so just odd indices
    // are used afterwards.
    for (int i = 0; i < 100; i += 2)
        rt.Destroy(made[i]->Object());
    made[1]->SetEnabled(false);
    made[3]->Object().SetActive(false);
    std::vector<MeshRenderer*> expected;
    // Starts at 5 because 1 is disabled and 3 is inactive, which leaves 48 renderers.
    for (int i = 5; i < 100; i += 2)
        expected.push_back(made[i]);
    EXPECT_EQ(registry.Live(), expected) << "destroyed ones vanish at once";
    rt.Step(1.0 / 60); // frees the destroyed ones; the holes they leave are compacted
    EXPECT_EQ(registry.Live(), expected);
    // A component that comes back joins the end of the list and does not regain its old place
    // before number 5.
    made[3]->Object().SetActive(true);
    expected.push_back(made[3]);
    EXPECT_EQ(registry.Live(), expected);
}

TEST(RenderRegistryTest, MainLightIsTheFirstEnabledDirectionalLight)
{
    Runtime rt;
    EXPECT_EQ(Light::Main(), nullptr);
    auto& sun = rt.CreateObject("sun").AddComponent<Light>();
    // Pitched by 90 degrees, forward points straight down, hence y = -1 below.
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    rt.CreateObject("fill").AddComponent<Light>();
    EXPECT_EQ(Light::Main(), &sun);
    EXPECT_NEAR(sun.Direction().y, -1.0f, 1e-5f) << "shines along its forward axis";
    // The next directional light takes over without a frame passing.
    sun.SetEnabled(false);
    EXPECT_EQ(Light::Main()->Object().Name(), "fill");
}
