/*
 * Draws a SceneView into a given framebuffer: the shadow map, opaque objects, background,
 * see-through objects, then particles. Render sets the state the other steps read (camera, target,
 * frame number, LitFrame, shadow and fog switches) before the first lit batch, so the helpers
 * depend on being called from it. Objects reach the GPU through DrawBatches, which groups equal
 * meshes into instanced calls and serves both the depth pass and the lit passes. Meshes and lit
 * shader variants are built on first use and kept. Init must have succeeded before Render is
 * called.
 */
#include "app/render/scene_renderer.h"

#include "app/render/draw_stats.h"
#include "app/render/shaders/shaders.h"
#include "engine/log/log.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string_view>
#include <vector>

namespace Render
{

namespace
{
// The number UseLit hands to the lit shader as LIGHT_MODEL, so it must agree with the shader's own
// numbering and fit within kLightModelBits. Standard falls to the default, 0.
int KindOf(LightModel m)
{
    switch (m)
    {
    case LightModel::Soft:
        return 1;
    case LightModel::Hard:
        return 2;
    case LightModel::Overlay:
        return 3;
    case LightModel::Multiplied:
        return 4;
    case LightModel::Colorized:
        return 5;
    default:
        return 0;
    }
}
} // namespace

// Needs the GL context still current. Names that are still 0, as when Init never ran, are ignored
// by the glDelete calls.
SceneRenderer::~SceneRenderer()
{
    if (m_ShadowFbo)
        glDeleteFramebuffers(1, &m_ShadowFbo);
    if (m_ShadowTexture)
        glDeleteTextures(1, &m_ShadowTexture);
    GLuint buffers[] = {m_QuadVbo, m_ParticleVbo, m_InstanceVbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {m_QuadVao, m_ParticleVao};
    glDeleteVertexArrays(2, arrays);
}

// Builds only the fixed shaders; lit ones wait for UseLit. A failed shader ends it with false,
// while a shadow framebuffer that cannot be used merely turns shadows off.
bool SceneRenderer::Init()
{
    if (!m_Depth.Build("shadow", Shaders::DepthVertex, Shaders::DepthFragment) ||
        !m_Background.Build("background", Shaders::BackgroundVertex, Shaders::BackgroundFragment) ||
        !m_Particle.Build("particles", Shaders::ParticleVertex, Shaders::ParticleFragment))
        return false;

    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup answers whether the reference depth passes, not the depth
    // itself. ES 3.0 also needs this mode for linear filtering of a depth texture; without it the
    // texture counts as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has a depth attachment and no colour, so colour output and reading are
    // switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Engine::Log::Warning(
            "renderer: the shadow map cannot be rendered on this device; drawing without shadows");
        glDeleteFramebuffers(1, &m_ShadowFbo);
        // A zero framebuffer is the mark RenderShadowMap checks to answer false, which keeps
        // kShadowed out of each lit variant.
        m_ShadowFbo = 0;
    }

    // Two triangles covering the whole of clip space, corners only.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &m_QuadVao);
    glGenBuffers(1, &m_QuadVbo);
    glBindVertexArray(m_QuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_QuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &m_InstanceVbo);
    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleVbo);
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    // Nine floats a vertex: position (3), corner (2), colour (4). The corner therefore starts at
    // byte 12 and the colour at byte 20, the layout DrawParticles fills.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Finds a mesh by name, building and uploading it on first use. The map holds each mesh through a
// pointer, so the returned reference stays good when later meshes are added; the shadow inputs
// keep such addresses from frame to frame.
const GpuMesh& SceneRenderer::Mesh(const std::string& name)
{
    auto it = m_Meshes.find(name);
    if (it != m_Meshes.end())
        return *it->second;
    MeshData data = MakeNamedMesh(name);
    if (data.Vertices.empty())
    {
        // Warns once for each unknown name, however many frames ask for it. The test for "Cube"
        // below stops the fallback from calling itself without end should the cube be empty too.
        if (m_Unknown.insert(name).second)
            Engine::Log::Warning("renderer: no mesh named \"" + name + "\"; drawing a cube instead");
        if (name != "Cube")
            return Mesh("Cube");
    }
    auto mesh = std::make_unique<GpuMesh>();
    mesh->Upload(data);
    return *m_Meshes.emplace(name, std::move(mesh)).first->second;
}

// Packs the light model and three switches into one key, used both to group draws and to pick the
// program. A Soft object with gloss, in fog and without shadows, gives 1 | kGlossy | kFogged.
// Reads m_Shadows and m_Fog, so Render must set them first.
int SceneRenderer::LitVariantOf(const SceneDraw& d) const
{
    return KindOf(d.Light) | (d.Gloss > 0.0f ? kGlossy : 0) |
           (m_Shadows && d.ReceiveShadows ? kShadowed : 0) | (m_Fog ? kFogged : 0);
}

// Makes the variant's program current, building it on first request, and returns null if it failed
// to build. A failed variant keeps its map entry with no program, so it is not compiled again on
// later frames.
ShaderProgram* SceneRenderer::UseLit(int variant)
{
    auto [it, made] = m_LitVariants.try_emplace(variant);
    LitVariant& v = it->second;
    if (made)
    {
        // The version directive must come first in a GLSL ES 3.00 source, so it is put ahead of
        // the defines here and the shared fragment text follows them.
        const std::string source = "#version 300 es\n#define LIGHT_MODEL " +
                                   std::to_string(variant & kLightModelBits) + "\n#define GLOSSY " +
                                   std::to_string((variant & kGlossy) ? 1 : 0) + "\n#define SHADOWED " +
                                   std::to_string((variant & kShadowed) ? 1 : 0) + "\n#define FOGGED " +
                                   std::to_string((variant & kFogged) ? 1 : 0) + "\n" + Shaders::LitFragment;
        v.Program = std::make_unique<ShaderProgram>();
        // A failure is logged once, with the compiler's message; that variant's objects are not drawn.
        if (!v.Program->Build("lit " + std::to_string(variant), Shaders::LitVertex, source.c_str()))
            v.Program.reset();
    }
    if (!v.Program)
        return nullptr;
    ShaderProgram& p = *v.Program;
    p.Use();
    // Uniform values stay with their program, so one upload a frame is enough, however many runs
    // use the variant. This relies on m_LitFrame not changing between the lit batches of a frame.
    if (v.Frame == m_Frame)
        return &p;
    v.Frame = m_Frame;
    const LitFrame& f = m_LitFrame;
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.ViewProj));
    glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(f.LightViewProj));
    glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(f.LightDir));
    glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(f.LightColor));
    glUniform3fv(p.Uniform("uCamera"), 1, glm::value_ptr(f.Camera));
    glUniform1f(p.Uniform("uShadowStrength"), f.ShadowStrength);
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(f.Ambient));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(f.FogColor));
    glUniform3fv(p.Uniform("uFogCentre"), 1, glm::value_ptr(f.FogCentre));
    glUniform2fv(p.Uniform("uFogRange"), 1, glm::value_ptr(f.FogRange));
    glUniform2f(p.Uniform("uShadowTexel"), 1.0f / kShadowSize, 1.0f / kShadowSize);
    // Texture unit 1, where Render binds the shadow map.
    glUniform1i(p.Uniform("uShadowMap"), 1);
    return &p;
}

// Behind objects the depth test is on, so pixels already covered by something nearer are not
// shaded again; LEQUAL still passes a fragment exactly at the cleared depth. Without a camera
// there is nothing to test against.
void SceneRenderer::DrawBackground(const SceneView& view, bool behindObjects)
{
    if (behindObjects)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The background must not write depth, or it could hide see-through objects and particles
    // drawn after it. Writes go back on below, as a depth clear obeys this mask too.
    glDepthMask(GL_FALSE);
    m_Background.Use();
    glUniform3f(m_Background.Uniform("uColor"), view.Background.r, view.Background.g, view.Background.b);
    glBindVertexArray(m_QuadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++FrameDrawStats().Calls;
    glDepthMask(GL_TRUE);
}

// Fits a light view around the scene and redraws the depth map if its inputs changed. Returns
// false, leaving lightViewProj as it was, when there is no shadow framebuffer or nothing casts or
// receives; true means the map matches lightViewProj.
bool SceneRenderer::RenderShadowMap(const SceneView& view, glm::mat4& lightViewProj)
{
    if (!m_ShadowFbo)
        return false;
    // Fit the light's box around everything that casts or receives.
    glm::vec3 lo(1e9f), hi(-1e9f);
    bool any = false;
    for (const SceneDraw& d : view.Draws)
    {
        if (!d.CastShadows && !d.ReceiveShadows)
            continue;
        const GpuMesh& mesh = Mesh(d.Mesh);
        const glm::vec3 a = mesh.BoundsMin(), b = mesh.BoundsMax();
        for (int k = 0; k < 8; ++k)
        {
            // The bits of k choose the corner: k = 5 takes the upper x and z and the lower y. All
            // eight are transformed because a rotated box can reach furthest with any of them.
            const glm::vec3 corner((k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z);
            const glm::vec3 w = glm::vec3(d.Model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        any = true;
    }
    if (!any)
        return false;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal gives a sphere that holds the box whichever way the light points: a 6 x 0
    // x 8 box has diagonal 10 and radius 5. The minimum keeps the projection from collapsing to
    // zero size.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    glm::vec3 dir = glm::length(view.LightDirection) > 1e-6f ? glm::normalize(view.LightDirection)
                                                             : glm::vec3(0.0f, -1.0f, 0.0f);
    // A nearly vertical light would be parallel to the usual up vector, and lookAt cannot build
    // its axes from that, so z takes its place.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    // The eye stands two radii from the centre, so the sphere lies between one and three radii
    // away and the planes leave half a radius to spare at each end. For radius 5 it spans 5 to 15,
    // between planes at 2.5 and 17.5.
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    lightViewProj = lightProj * lightView;

    // Nothing that casts or receives moved and the light stands still: last frame's map still holds.
    std::vector<ShadowInput> inputs;
    inputs.reserve(view.Draws.size());
    // The caster test here must match the one that fills casters below; otherwise an alpha
    // crossing 0.5 could leave an outdated map in use. Receivers are listed too, since they take
    // part in the fit.
    for (const SceneDraw& d : view.Draws)
        if (d.CastShadows || d.ReceiveShadows)
            inputs.push_back({&Mesh(d.Mesh), d.Model, d.CastShadows && d.Color.a >= 0.5f});
    if (m_ShadowValid && inputs == m_ShadowInputs && lightViewProj == m_ShadowViewProj)
        return true;
    m_ShadowInputs = std::move(inputs);
    m_ShadowViewProj = lightViewProj;
    m_ShadowValid = true;

    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_Depth.Use();
    glUniformMatrix4fv(m_Depth.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    std::vector<const SceneDraw*> casters;
    for (const SceneDraw& d : view.Draws)
        if (d.CastShadows && d.Color.a >= 0.5f)
            casters.push_back(&d);
    DrawBatches(casters, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the target Render was given, as its clear and draws act on whatever is bound. The
    // viewport is set again there.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    return true;
}

// Builds camera-facing squares on the CPU and draws them all in one call. The depth test Render
// turned on still applies, so nearer opaque objects hide them.
void SceneRenderer::DrawParticles(const SceneView& view)
{
    if (view.Particles.empty())
        return;
    // The first two rows of the view matrix's rotation are the camera's right and up axes in world
    // space; glm indexes by column first, hence the changing first index.
    const glm::vec3 right(view.View[0][0], view.View[1][0], view.View[2][0]);
    const glm::vec3 up(view.View[0][1], view.View[1][1], view.View[2][1]);
    std::vector<float> v;
    v.reserve(view.Particles.size() * 6 * 9);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const SceneParticle& p : view.Particles)
        for (const glm::vec2& c : corners)
        {
            // Corners run from -1 to 1, so half the size makes Size the full edge length: a
            // particle of size 2 reaches 1 each way.
            const glm::vec3 pos = p.Position + (right * c.x + up * c.y) * (p.Size * 0.5f);
            v.insert(v.end(), {pos.x, pos.y, pos.z, c.x, c.y, p.Color.r, p.Color.g, p.Color.b, p.Color.a});
        }
    m_Particle.Use();
    const glm::mat4 viewProj = view.Projection * view.View;
    glUniformMatrix4fv(m_Particle.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 9));
    ++FrameDrawStats().Calls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

namespace
{
// One copy's attributes, in the order of the lit shader's locations 2 to 11.
struct Instance
{
    glm::mat4 Model;
    glm::vec3 Normal[3];
    glm::vec4 Color;
    glm::vec3 Emission;
    glm::vec4 Params; // gloss, then unused
};
// Floats in each attribute, in step with Instance: 16 for the model, 9 for the normals, then 4, 3
// and 4, together 36 or 144 bytes. Change the struct, this table and the shader's locations
// together.
constexpr int kInstanceFloats[] = {4, 4, 4, 4, 3, 3, 3, 4, 3, 4};
static_assert(sizeof(Instance) == 36 * sizeof(float));
} // namespace

// Draws the given objects in instanced runs. Lit picks programs and culling for each run;
// otherwise the caller's program and culling stay in force, as in the shadow pass.
void SceneRenderer::DrawBatches(const std::vector<const SceneDraw*>& draws, bool lit)
{
    // Equal meshes of one lit variant go together, each run drawn as one instanced call; runs nearer the
    // camera on average go first, so that what they hide fails the depth test before it is shaded.
    struct Item
    {
        const SceneDraw* Draw;
        int Variant;
    };
    using RunKey = std::pair<std::string_view, int>;
    // Sum of distances and number of copies for each run. The string views in the keys point at
    // the draws' own mesh names, which outlive this call.
    std::map<RunKey, std::pair<float, int>> distance;
    std::vector<Item> sorted;
    sorted.reserve(draws.size());
    for (const SceneDraw* d : draws)
    {
        sorted.push_back({d, lit ? LitVariantOf(*d) : 0});
        auto& [sum, count] = distance[{d->Mesh, sorted.back().Variant}];
        sum += glm::length(glm::vec3(d->Model[3]) - m_Camera);
        ++count;
    }
    auto sameRun = [](const Item& a, const Item& b)
    { return a.Variant == b.Variant && a.Draw->Mesh == b.Draw->Mesh; };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Item& a, const Item& b)
                     {
                         if (sameRun(a, b))
                             return false;
                         const RunKey ka{a.Draw->Mesh, a.Variant}, kb{b.Draw->Mesh, b.Variant};
                         const auto& da = distance.find(ka)->second;
                         const auto& db = distance.find(kb)->second;
                         const float ma = da.first / da.second, mb = db.first / db.second;
                         // Equal means fall back to the key, so two runs at the same distance
                         // cannot interleave and split. Tiles at distances 4 and 8 average 6 and
                         // go before a sphere at 7.
                         return ma != mb ? ma < mb : ka < kb;
                     });
    std::vector<Instance> instances;
    instances.reserve(sorted.size());
    for (const Item& item : sorted)
    {
        const SceneDraw* d = item.Draw;
        Instance i;
        i.Model = d->Model;
        // Normals need the inverse transpose to stay perpendicular to the surface under uneven
        // scaling.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d->Model));
        for (int k = 0; k < 3; ++k)
            i.Normal[k] = normal[k];
        i.Color = d->Color;
        i.Emission = d->Emission;
        i.Params = {d->Gloss, 0.0f, 0.0f, 0.0f};
        instances.push_back(i);
    }
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    // The depth pass takes only the four columns of the model matrix; the lit shader takes all ten
    // attributes.
    const int attributes = lit ? 10 : 4;
    bool reshaped = false;
    for (std::size_t first = 0; first < sorted.size();)
    {
        std::size_t last = first + 1;
        while (last < sorted.size() && sameRun(sorted[last], sorted[first]))
            ++last;
        if (lit && !UseLit(sorted[first].Variant))
        {
            // The whole run is passed over when its program is missing; first must still advance
            // or the loop would never end.
            first = last;
            continue;
        }
        const GpuMesh* drawn = &Mesh(sorted[first].Draw->Mesh);
        if (!lit && drawn->BoxShadow())
        {
            // The unit cube stretched over the mesh's bounds stands in for it.
            const glm::vec3 lo = drawn->BoundsMin(), hi = drawn->BoundsMax();
            // For bounds from y = -0.3 to 0 the cube is scaled by 0.3 and centred at -0.15. The
            // mesh's own model matrix is applied after this fit.
            const glm::mat4 box = glm::scale(glm::translate(glm::mat4(1.0f), (lo + hi) * 0.5f), hi - lo);
            for (std::size_t k = first; k < last; ++k)
                instances[k].Model = sorted[k].Draw->Model * box;
            reshaped = true;
            drawn = &Mesh("Cube");
        }
        const GpuMesh& mesh = *drawn;
        if (lit)
        {
            if (mesh.DoubleSided())
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // DrawInstanced reads the copies from the bound array buffer, and Mesh may just have
        // uploaded a new mesh, so the instance buffer is bound again.
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
        if (reshaped)
        {
            // Only this run's matrices changed since the full upload, so only its part of the
            // buffer is replaced, before the draw that reads it.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                            static_cast<GLsizeiptr>((last - first) * sizeof(Instance)), &instances[first]);
            reshaped = false;
        }
        mesh.DrawInstanced(static_cast<GLsizei>(last - first),
                           static_cast<GLintptr>(first * sizeof(Instance)), sizeof(Instance), kInstanceFloats,
                           attributes, 2);
        first = last;
    }
}

// The caller must have framebuffer bound already: it is bound here only after a redraw of the
// shadow map, not when the old map is reused or shadows are off.
void SceneRenderer::Render(const SceneView& view, int width, int height, GLuint framebuffer)
{
    m_Camera = view.CameraPosition;
    m_Target = framebuffer;
    ++m_Frame;
    glm::mat4 lightViewProj(1.0f);
    // Comes before the viewport and clear because a redraw changes the viewport and leaves its own
    // framebuffer for a while.
    const bool shadows = view.HasCamera && view.Shadows && RenderShadowMap(view, lightViewProj);

    glViewport(0, 0, width, height);
    glClearColor(view.Background.r, view.Background.g, view.Background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!view.HasCamera)
    {
        DrawBackground(view, false);
        return;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (+z forward), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // A direction too short to normalise becomes straight down, the same fallback as in the shadow
    // pass, so shading and shadows agree.
    const glm::vec3 dir = glm::length(view.LightDirection) > 1e-6f ? glm::normalize(view.LightDirection)
                                                                   : glm::vec3(0.0f, -1.0f, 0.0f);
    m_LitFrame = {view.Projection * view.View,
                  lightViewProj,
                  dir,
                  view.LightColor * view.LightIntensity,
                  view.CameraPosition,
                  view.Ambient,
                  glm::vec3(view.Background),
                  view.FogCentre,
                  view.ShadowStrength,
                  {view.FogStart, view.FogEnd}};
    m_Shadows = shadows;
    // An empty or reversed range, such as 0 to 0, means no fog and selects variants without it.
    m_Fog = view.FogEnd > view.FogStart;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);

    // Opaque first; then the see-through ones, farthest first, blended and without depth writes.
    std::vector<const SceneDraw*> opaque, blended;
    // Alpha 0 is skipped, and from 0.999 up an object counts as opaque. Casting is decided apart
    // from this: at alpha 0.5 an object is blended and can still cast, at 0.4 it cannot.
    for (const SceneDraw& d : view.Draws)
        if (d.Color.a > 0.0f)
            (d.Color.a < 0.999f ? blended : opaque).push_back(&d);
    auto depthOf = [&](const SceneDraw* d)
    { return glm::length(glm::vec3(d->Model[3]) - view.CameraPosition); };
    // Distance is taken to each object's origin, not to its nearest surface.
    std::sort(blended.begin(), blended.end(), [&](auto* a, auto* b) { return depthOf(a) > depthOf(b); });

    DrawBatches(opaque, true);
    // After the opaque objects, so the depth test spares covered pixels, and before the blended
    // ones, which need it beneath them.
    DrawBackground(view, true);
    if (!blended.empty())
    {
        glEnable(GL_BLEND);
        // The separate alpha factors keep a solid target solid: alpha 0.5 over 1 gives 0.5 + 0.5 =
        // 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // One at a time, to keep their far-to-near order.
        for (const SceneDraw* d : blended)
            DrawBatches({d}, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Texture unit, culling and winding go back to GL's defaults for the drawing that follows, the
    // interface included.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    DrawParticles(view);
    glBindVertexArray(0);
}

} // namespace Render
