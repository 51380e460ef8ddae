/*
 * Copies what one frame needs out of the open scenes into a plain SceneView, so that the drawing
 * code reads values and not engine components. The camera is looked up first, and without one
 * nothing else is gathered. The light follows, then one draw for each mesh renderer the registry
 * visits and one entry for each particle. The caller's view can be passed in again each frame,
 * which spares allocating its lists anew.
 */
#include "app/render/scene_collector.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Render
{

namespace
{
// The order of the tests decides between several enabled keywords: with both KV_LIGHT_HARD and
// KV_LIGHT_COLORIZED on, the answer is Hard. With none on it is Standard.
LightModel LightModelOf(const Engine::Material& m)
{
    // KVUtilities switches exactly one of these on; the first found wins should a scene set several.
    if (m.IsKeywordEnabled("KV_LIGHT_SOFT"))
        return LightModel::Soft;
    if (m.IsKeywordEnabled("KV_LIGHT_HARD"))
        return LightModel::Hard;
    if (m.IsKeywordEnabled("KV_LIGHT_OVERLAY"))
        return LightModel::Overlay;
    if (m.IsKeywordEnabled("KV_LIGHT_MULTIPLIED"))
        return LightModel::Multiplied;
    if (m.IsKeywordEnabled("KV_LIGHT_COLORIZED"))
        return LightModel::Colorized;
    return LightModel::Standard;
}
} // namespace

SceneView CollectScene(Engine::Runtime& runtime, int width, int height)
{
    SceneView view;
    CollectScene(runtime, width, height, view);
    return view;
}

// The size parameters are unnamed because nothing here reads them; the projection comes from the
// camera itself.
void CollectScene(Engine::Runtime& runtime, int, int, SceneView& view)
{
    // A fresh view that keeps the storage of its lists.
    std::vector<SceneDraw> draws = std::move(view.Draws);
    std::vector<SceneParticle> particles = std::move(view.Particles);
    draws.clear();
    particles.clear();
    // Resets every other field, so a camera or light that has gone leaves no values from the frame
    // before.
    view = SceneView{};
    view.Draws = std::move(draws);
    view.Particles = std::move(particles);
    Engine::Camera* camera = nullptr;
    Engine::ComponentRegistry<Engine::Camera>::Of(runtime).ForEach(
        [&](Engine::Camera& c)
        {
            // The first main camera in registry order wins; later ones are ignored.
            if (!camera && c.IsMainCamera)
                camera = &c;
        });
    // The lists stay empty and HasCamera keeps its default, on which the renderer draws the
    // background alone.
    if (!camera)
        return;
    view.HasCamera = true;
    view.View = camera->ViewMatrix();
    view.Projection = camera->ScreenProjectionMatrix();
    view.CameraPosition = camera->GetTransform().Position();
    view.Background = camera->BackgroundColor;
    view.FogCentre = camera->FogCentre;
    view.FogStart = camera->FogStart;
    view.FogEnd = camera->FogEnd;

    Engine::Light* light = nullptr;
    Engine::ComponentRegistry<Engine::Light>::Of(runtime).ForEach(
        [&](Engine::Light& l)
        {
            // Only directional lights count, and the first one found lights the whole scene.
            if (!light && l.Type == Engine::LightType::Directional)
                light = &l;
        });
    if (light)
    {
        view.LightDirection = light->Direction();
        view.LightColor = light->Color;
        view.LightIntensity = light->Intensity;
        view.ShadowStrength = light->ShadowStrength;
        view.Shadows = light->CastShadows;
        view.Ambient = light->Ambient;
    }
    else
    {
        // No light in the scene: only the ambient term lights it, evenly.
        view.LightIntensity = 0.0f;
        view.Shadows = false;
        view.Ambient = glm::vec3(1.0f);
    }

    Engine::ComponentRegistry<Engine::MeshRenderer>::Of(runtime).ForEach(
        [&](Engine::MeshRenderer& r)
        {
            SceneDraw d;
            d.Mesh = r.Mesh;
            d.Model = r.GetTransform().LocalToWorld();
            d.CastShadows = r.CastShadows;
            d.ReceiveShadows = r.ReceiveShadows;
            // A renderer without a material still gets a draw, with SceneDraw's default colour,
            // gloss, emission and light model.
            if (const Engine::Material* m = r.SharedMaterial().get())
            {
                d.Color = m->Color;
                d.Gloss = m->Glossiness;
                d.Emission = m->Emission;
                d.Light = LightModelOf(*m);
            }
            view.Draws.push_back(std::move(d));
        });

    Engine::ComponentRegistry<Engine::ParticleSystem>::Of(runtime).ForEach(
        [&](Engine::ParticleSystem& system)
        {
            for (std::size_t i = 0; i < system.ParticleCount(); ++i)
            {
                const Engine::Particle p = system.ParticleAt(i);
                view.Particles.push_back({p.Position, p.Color, p.Size});
            }
        });
}

} // namespace Render
