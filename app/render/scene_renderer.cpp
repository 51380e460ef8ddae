/*
 * Draws a SceneView in a fixed order: shadow map, opaque objects, background, see-through objects,
 * particles. Init must have succeeded on a current context before Render is called. Render first
 * puts the frame's camera, target, counter, uniforms and shadow and fog switches into members, and
 * the helper methods read them from there, so they cannot be called on their own. Meshes and lit
 * shader variants are made on first use and kept, and the shadow map is redrawn only when its
 * inputs change.
 */
#include "app/render/scene_renderer.h"

#include "app/render/draw_stats.h"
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
// Locations 0 and 1 come from the mesh, 2 to 11 advance once per instance and must match the
// Instance struct. The normal matrix arrives ready made, as three columns, so it is not inverted
// per vertex. Values that are the same across an instance are passed on flat, which spares their
// interpolation.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec4 vParams;
void main()
{
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vLight = uLightViewProj * world;
    vColor = iColor;
    vEmission = iEmission;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// Compiled once per variant the frame needs (LitVariant): LIGHT_MODEL, GLOSSY, SHADOWED and FOGGED are
// defined ahead of this text, so a fragment runs only its own paths (a software rasterizer runs both
// sides of every branch).
const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
flat in vec4 vColor;
flat in vec3 vEmission;
// Gloss, then unused (the light model and the shadows are the variant's).
flat in vec4 vParams;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFogCentre;
uniform vec2 uFogRange;
out vec4 fragColor;

float Shadow(float ndl)
{
#if !SHADOWED
    return 1.0;
#else
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = mix(0.0025, 0.0008, clamp(ndl, 0.0, 1.0));
    // Four taps of the hardware's 2 x 2 filtered comparison cover a 4 x 4 texel neighbourhood.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uShadowTexel, p.z - bias));
    return sum * 0.25;
#endif
}

vec3 Overlay(vec3 base, vec3 blend)
{
    return mix(2.0 * base * blend, 1.0 - 2.0 * (1.0 - base) * (1.0 - blend), step(0.5, base));
}

// The white highlight of a glossy surface and its faint bright rim.
vec3 Gloss(vec3 n, vec3 l, vec3 v, float gloss, float lit)
{
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 90.0, gloss)) * gloss;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18 * gloss;
    return uLightColor * highlight * 0.6 * lit + vec3(rim);
}

// The surface's colour under the variant's light model (LIGHT_MODEL 0: the game's own, plain diffuse
// light over a sky-tinted ambient), before emission and fog. ndl is the light's cosine, lit how much of
// the light the shadow lets through.
vec3 Shade(vec3 albedo, vec3 n, vec3 l, vec3 v, float ndl, float lit, float gloss)
{
    // The ambient light, a little brighter from above than from below.
    vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    float facing = max(dot(n, v), 0.0);
    vec3 color;
#if LIGHT_MODEL == 1
    // Soft: the light wraps round to the far side, the shade is lifted and a milky haze of the light's
    // colour lies over everything, so the form reads pale, pastel and even, with a velvety sheen at the
    // edge and a broad, faint highlight.
    float wrap = ndl * 0.5 + 0.5;
    color = albedo * (ambient * 1.2 + uLightColor * wrap * mix(0.6, 1.0, lit) * 0.45);
    color = mix(color, uLightColor * 0.92, 0.22);
    color += albedo * pow(1.0 - facing, 2.0) * 0.3;
#if GLOSSY
    color += uLightColor * pow(max(dot(n, normalize(l + v)), 0.0), mix(3.0, 12.0, gloss)) * gloss * 0.22 * lit;
#endif
#elif LIGHT_MODEL == 2
    // Hard: three flat tones with crisp, anti-aliased steps, a hard-edged highlight and a dark outline
    // where the surface turns away from the eye. The shadow drops a surface into the darkest tone.
    float band = min(ndl, lit * 2.0 - 1.0);
    float aa = max(fwidth(band), 0.002);
    float tone = 0.5 * smoothstep(-aa, aa, band) + 0.5 * smoothstep(0.55 - aa, 0.55 + aa, band);
    color = albedo * (ambient * 0.8 + uLightColor * tone * 0.7);
#if GLOSSY
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 90.0, gloss)) * lit;
    float edge = max(fwidth(highlight), 0.002);
    color = mix(color, uLightColor, smoothstep(0.6 - edge, 0.6 + edge, highlight) * 0.85 * step(0.05, gloss));
#endif
    float outlineEdge = max(fwidth(facing), 0.002);
    color *= mix(0.3, 1.0, smoothstep(0.28 - outlineEdge, 0.28 + outlineEdge, facing));
#elif LIGHT_MODEL == 3
    // Overlay: the light, as a grey, is overlay-blended over the albedo: the lit side climbs towards a
    // bright, nearly white version of the colour and the shade sinks into its deepest, most saturated one.
    vec3 light = ambient * 0.6 + uLightColor * max(ndl, 0.0) * lit * 0.8;
    color = Overlay(albedo, clamp(light, 0.0, 1.0));
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#elif LIGHT_MODEL == 4
    // Multiplied: the albedo is multiplied by itself and by a steep light with little ambient: deep,
    // dark, saturated colours with strong contrast between the lit side and the shade.
    float diffuse = max(ndl, 0.0);
    color = albedo * albedo * (ambient * 0.45 + uLightColor * diffuse * diffuse * lit * 1.1) * 1.3;
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#elif LIGHT_MODEL == 5
    // Colorized: the light takes the material's colour. The face turned to the eye lies in a deep,
    // saturated version of the hue, the shade falls early into a dark, cool violet, and the rim glows in
    // the bright hue, as if lit from behind by light of the material's own colour; the highlight is
    // in the hue too.
    float grey = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 hue = clamp(mix(vec3(grey), albedo, 1.5), 0.0, 1.0);
    hue /= max(max(hue.r, hue.g), max(hue.b, 0.001));
    float diffuse = smoothstep(0.05, 0.9, ndl) * mix(0.3, 1.0, lit);
    vec3 shade = mix(albedo * 0.25, vec3(0.14, 0.08, 0.3), 0.5);
    color = mix(shade, hue * hue * uLightColor * 0.6, diffuse);
    color += hue * pow(1.0 - facing, 1.4) * 1.1;
#if GLOSSY
    color += hue * pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 90.0, gloss)) * gloss * 0.6 * lit;
#endif
#else
    color = albedo * (ambient + uLightColor * max(ndl, 0.0) * lit * 0.62);
#if GLOSSY
    color += Gloss(n, l, v, gloss, lit);
#endif
#endif
    return color;
}

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCamera - vWorld);
    float ndl = dot(n, l);
    float lit = mix(1.0, Shadow(ndl), uShadowStrength);
    vec3 color = Shade(vColor.rgb, n, l, v, ndl, lit, vParams.x);
    color += vEmission;
#if FOGGED
    color = mix(color, uFogColor, smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uFogCentre)));
#endif
    fragColor = vec4(color, vColor.a);
}
)";

// Uses the same locations for position and model matrix as the lit shader, so DrawBatches can feed
// both from one instance buffer. The normal's location 1 is simply left out.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main()
{
    gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// The colour goes nowhere, as the shadow framebuffer has no colour buffer; only the depth written
// along with it counts.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main()
{
    fragColor = vec4(1.0);
}
)";

// The corners are already in clip space, so no matrix is needed.
const char* kBackgroundVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main()
{
    vUv = aPos * 0.5 + 0.5;
    // On the far plane: drawn after the opaque objects, it fills only what they left uncovered.
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// A gentle vertical gradient around the camera's background colour, lighter at the top, with a soft
// darkening towards the corners.
const char* kBackgroundFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uColor;
out vec4 fragColor;
void main()
{
    vec3 top = min(uColor * 1.07 + 0.03, vec3(1.0));
    vec3 bottom = uColor * 0.9;
    vec3 c = mix(bottom, top, smoothstep(0.0, 1.0, vUv.y));
    vec2 d = vUv - 0.5;
    c *= 1.0 - dot(d, d) * 0.25;
    fragColor = vec4(c, 1.0);
}
)";

// The corners are placed in the world on the CPU by DrawParticles; aCorner, from -1 to 1, only
// tells the fragment shader where in the square it is.
const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main()
{
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Cuts a round dot out of the square: full alpha up to radius 0.8, then a soft edge to nothing at
// 1. At 0.9 the alpha is halved, and the square's corners, at about 1.41, are discarded.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.8, 1.0, r);
    if (a <= 0.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The numbers are those the LIGHT_MODEL branches of the lit fragment shader test for, so both must
// change together. They also have to fit within kLightModelBits, because UseLit masks them back
// out of the variant. Standard takes the default, 0.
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

// Makes GL calls, so the context must still be current when the renderer is destroyed.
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

// Fails only when one of the three fixed programs does not build. Lit variants are compiled later,
// by UseLit, and a device that cannot render the shadow map merely loses its shadows.
bool SceneRenderer::Init()
{
    if (!m_Depth.Build("shadow", kDepthVertex, kDepthFragment) ||
        !m_Background.Build("background", kBackgroundVertex, kBackgroundFragment) ||
        !m_Particle.Build("particles", kParticleVertex, kParticleFragment))
        return false;

    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a depth texture is allowed in GLES 3.0 only together with the compare
    // mode set below; without it the texture would be incomplete. There are no mip levels, so the
    // minifying filter must not ask for any.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes each lookup compare instead of read: it yields 1 where the fragment's depth is at or
    // before the stored one, so lit, and 0 where something nearer to the light was drawn. Linear
    // filtering then blends four such results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    const GLenum none = GL_NONE;
    // Only depth is attached, so colour output and reading are switched off for this framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Engine::Log::Warning(
            "renderer: the shadow map cannot be rendered on this device; drawing without shadows");
        glDeleteFramebuffers(1, &m_ShadowFbo);
        // Zero is the mark RenderShadowMap checks to report that there is no shadow map.
        m_ShadowFbo = 0;
    }

    // Two triangles over the whole of clip space.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &m_QuadVao);
    glGenBuffers(1, &m_QuadVbo);
    glBindVertexArray(m_QuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_QuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // No attributes are set up for this buffer here: its offsets differ from run to run, so
    // DrawBatches passes them with each draw.
    glGenBuffers(1, &m_InstanceVbo);
    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleVbo);
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    // A particle vertex is position (3 floats), corner (2) and colour (4), which puts the
    // attributes at bytes 0, 12 and 20 of 36. DrawParticles must write its floats in this order.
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

// Looks the mesh up by name and builds and uploads it on first use. The meshes are held through
// pointers, so a returned reference stays good when later ones are added; the shadow inputs and
// DrawBatches depend on that.
const GpuMesh& SceneRenderer::Mesh(const std::string& name)
{
    auto it = m_Meshes.find(name);
    if (it != m_Meshes.end())
        return *it->second;
    MeshData data = MakeNamedMesh(name);
    if (data.Vertices.empty())
    {
        // The insert succeeds only the first time, so each unknown name is logged once, however
        // many frames ask for it.
        if (m_Unknown.insert(name).second)
            Engine::Log::Warning("renderer: no mesh named \"" + name + "\"; drawing a cube instead");
        // The test ends the recursion should the cube itself come out empty; that empty mesh is
        // then stored like any other.
        if (name != "Cube")
            return Mesh("Cube");
    }
    auto mesh = std::make_unique<GpuMesh>();
    mesh->Upload(data);
    return *m_Meshes.emplace(name, std::move(mesh)).first->second;
}

// Packs everything that selects shader code into one number: the light model in the low bits, the
// switches above it. A hard, glossy object in fog without shadows gives 2 | kGlossy | kFogged. It
// reads m_Shadows and m_Fog, so Render must have set them for this frame first.
int SceneRenderer::LitVariantOf(const SceneDraw& d) const
{
    return KindOf(d.Light) | (d.Gloss > 0.0f ? kGlossy : 0) |
           (m_Shadows && d.ReceiveShadows ? kShadowed : 0) | (m_Fog ? kFogged : 0);
}

// Makes the variant's program current, compiling it on first use, and returns null if it does not
// build. A failed variant keeps its empty entry in the map, so the slow compile is not tried again
// each frame.
ShaderProgram* SceneRenderer::UseLit(int variant)
{
    auto [it, made] = m_LitVariants.try_emplace(variant);
    LitVariant& v = it->second;
    if (made)
    {
        const std::string source = "#version 300 es\n#define LIGHT_MODEL " +
                                   std::to_string(variant & kLightModelBits) + "\n#define GLOSSY " +
                                   std::to_string((variant & kGlossy) ? 1 : 0) + "\n#define SHADOWED " +
                                   std::to_string((variant & kShadowed) ? 1 : 0) + "\n#define FOGGED " +
                                   std::to_string((variant & kFogged) ? 1 : 0) + "\n" + kLitFragment;
        v.Program = std::make_unique<ShaderProgram>();
        // A failure is logged once, with the compiler's message; that variant's objects are not drawn.
        if (!v.Program->Build("lit " + std::to_string(variant), kLitVertex, source.c_str()))
            v.Program.reset();
    }
    if (!v.Program)
        return nullptr;
    ShaderProgram& p = *v.Program;
    p.Use();
    // Uniform values stay with their program, so one upload per frame is enough even when several
    // runs return to the same variant.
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

// Fills the screen in one of two ways: behind objects it tests against their depth and covers only
// the free pixels, otherwise it ignores depth altogether.
void SceneRenderer::DrawBackground(const SceneView& view, bool behindObjects)
{
    if (behindObjects)
    {
        glEnable(GL_DEPTH_TEST);
        // The quad lies at depth 1, the very value the buffer was cleared to, so a strict
        // less-than test would reject it everywhere.
        glDepthFunc(GL_LEQUAL);
    }
    else
        glDisable(GL_DEPTH_TEST);
    // The quad winds counter-clockwise while Render takes clockwise as the front, so with culling
    // on it would vanish.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_Background.Use();
    glUniform3f(m_Background.Uniform("uColor"), view.Background.r, view.Background.g, view.Background.b);
    glBindVertexArray(m_QuadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++FrameDrawStats().Calls;
    // Depth writes must come back on, since clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
}

// Returns whether the shadow map may be used, and fills in the light's matrix only if so. False
// means there is no framebuffer or no object that casts or receives. When the map of an earlier
// frame still fits, it returns without touching GL state beyond what loading a mesh needs.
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
        // The bits of k choose the low or high side per axis: k = 5 takes high x, low y, high z.
        // All eight corners are needed, as a rotated model can make any of them the outermost.
        for (int k = 0; k < 8; ++k)
        {
            const glm::vec3 corner((k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z);
            const glm::vec3 w = glm::vec3(d.Model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        any = true;
    }
    if (!any)
        return false;
    // A sphere around the box has the same width from every side, so the map's extent does not
    // depend on the light's direction. A box of 6 x 2 x 3 has a diagonal of 7 and so a radius of
    // 3.5. The lower limit keeps the projection from collapsing when everything sits in one point.
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    glm::vec3 dir = glm::length(view.LightDirection) > 1e-6f ? glm::normalize(view.LightDirection)
                                                             : glm::vec3(0.0f, -1.0f, 0.0f);
    // lookAt needs an up vector that is not parallel to the view direction, so a light shining
    // nearly straight up or down uses z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    // The eye stands two radii from the centre, so the sphere lies between one and three radii
    // away, and the planes leave half a radius to spare at each end. With radius 3.5 the contents
    // span 3.5 to 10.5 between planes at 1.75 and 12.25.
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    lightViewProj = lightProj * lightView;

    // Nothing that casts or receives moved and the light stands still: last frame's map still holds.
    std::vector<ShadowInput> inputs;
    // The third field is the same test that picks the casters below, so an object fading through
    // alpha 0.5 also causes a redraw. Meshes are compared by address, which works because Mesh
    // keeps them in place.
    inputs.reserve(view.Draws.size());
    for (const SceneDraw& d : view.Draws)
        if (d.CastShadows || d.ReceiveShadows)
            inputs.push_back({&Mesh(d.Mesh), d.Model, d.CastShadows && d.Color.a >= 0.5f});
    // The comparison is exact and in order: a mere reordering of the draws costs a redraw but
    // cannot leave a stale map.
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
    // Both sides of a surface are drawn, so open shapes such as a single quad cast a shadow from
    // either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes. The shader's own bias adds to this.
    glPolygonOffset(1.5f, 2.0f);
    m_Depth.Use();
    glUniformMatrix4fv(m_Depth.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    std::vector<const SceneDraw*> casters;
    for (const SceneDraw& d : view.Draws)
        if (d.CastShadows && d.Color.a >= 0.5f)
            casters.push_back(&d);
    // The depth program bound above stays in use, since an unlit batch does not choose one itself.
    DrawBatches(casters, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Render draws the scene next and does not bind its target itself.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    return true;
}

// Builds camera-facing squares for the particles and draws them in one call, in list order. It
// runs last, so that they blend over everything else.
void SceneRenderer::DrawParticles(const SceneView& view)
{
    if (view.Particles.empty())
        return;
    // glm indexes by column first, so these are the first two rows of the view matrix: the
    // camera's right and up axes in world space, as long as the view has no scale.
    const glm::vec3 right(view.View[0][0], view.View[1][0], view.View[2][0]);
    const glm::vec3 up(view.View[0][1], view.View[1][1], view.View[2][1]);
    std::vector<float> v;
    v.reserve(view.Particles.size() * 6 * 9);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const SceneParticle& p : view.Particles)
        for (const glm::vec2& c : corners)
        {
            // Corners run from -1 to 1, so half the size gives a square exactly Size wide: a
            // particle of 0.2 reaches 0.1 to each side.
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
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.4 over 1 gives
    // 0.4 + 1 * 0.6 = 1. With the colour factors it would drop to 0.76.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still hidden by nearer objects but do not hide one another, which would show
    // as cut-out squares.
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
    // Takes four locations, 2 to 5, one per column.
    glm::mat4 Model;
    // The columns of the normal matrix, locations 6 to 8.
    glm::vec3 Normal[3];
    glm::vec4 Color;
    glm::vec3 Emission;
    glm::vec4 Params; // gloss, then unused
};
// The number of floats in each attribute, in field order. The depth pass uses just the first four
// entries, the model matrix.
constexpr int kInstanceFloats[] = {4, 4, 4, 4, 3, 3, 3, 4, 3, 4};
// The attribute offsets are worked out from tightly packed floats: 16 + 9 + 4 + 3 + 4 = 36. Any
// padding or new field has to fail here instead of shifting the data the shader reads.
static_assert(sizeof(Instance) == 36 * sizeof(float));
} // namespace

// Sorts the draws into runs, uploads all instances at once and issues one call per run. With lit
// it picks the program and the culling for each run; without, the caller must have bound a program
// and set the state. The keys only view the mesh names, so the draws must outlive the call.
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
    // Holds the sum of distances and the count for each run. Cubes at 2 and 6 average 4, so
    // spheres averaging 3 are drawn before both of them.
    std::map<RunKey, std::pair<float, int>> distance;
    std::vector<Item> sorted;
    sorted.reserve(draws.size());
    for (const SceneDraw* d : draws)
    {
        // Unlit draws share variant 0, so the shadow pass groups by mesh alone.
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
                         // Members of one run count as equal, and the stable sort keeps them in
                         // the order they came in.
                         if (sameRun(a, b))
                             return false;
                         const RunKey ka{a.Draw->Mesh, a.Variant}, kb{b.Draw->Mesh, b.Variant};
                         const auto& da = distance.find(ka)->second;
                         const auto& db = distance.find(kb)->second;
                         const float ma = da.first / da.second, mb = db.first / db.second;
                         // The key settles ties. Without it two runs at the same average distance
                         // would count as equal and could stay interleaved, breaking them into
                         // many small calls.
                         return ma != mb ? ma < mb : ka < kb;
                     });
    std::vector<Instance> instances;
    instances.reserve(sorted.size());
    for (const Item& item : sorted)
    {
        const SceneDraw* d = item.Draw;
        Instance i;
        i.Model = d->Model;
        // The inverse transpose keeps normals at right angles to a surface that is scaled
        // unevenly: stretching x by 2 halves the normal's x. The fragment shader restores the
        // length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d->Model));
        for (int k = 0; k < 3; ++k)
            i.Normal[k] = normal[k];
        i.Color = d->Color;
        i.Emission = d->Emission;
        i.Params = {d->Gloss, 0.0f, 0.0f, 0.0f};
        // Instances and sorted items share their indices, so a run is the same range in both.
        instances.push_back(i);
    }
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    const int attributes = lit ? 10 : 4;
    bool reshaped = false;
    // Each pass handles the range from first up to last, as long as the items belong to the same
    // run.
    for (std::size_t first = 0; first < sorted.size();)
    {
        std::size_t last = first + 1;
        while (last < sorted.size() && sameRun(sorted[last], sorted[first]))
            ++last;
        // A variant that could not be built has its whole run skipped, and the others are still
        // drawn.
        if (lit && !UseLit(sorted[first].Variant))
        {
            first = last;
            continue;
        }
        const GpuMesh* drawn = &Mesh(sorted[first].Draw->Mesh);
        if (!lit && drawn->BoxShadow())
        {
            // The unit cube stretched over the mesh's bounds stands in for it.
            const glm::vec3 lo = drawn->BoundsMin(), hi = drawn->BoundsMax();
            // The cube reaches from -0.5 to 0.5, so it is scaled by the full extent and moved to
            // the middle. Bounds of (-0.48, -0.3, -0.48) to (0.48, 0, 0.48) give a scale of (0.96,
            // 0.3, 0.96) and a centre of (0, -0.15, 0). The box applies before the object's own
            // model matrix.
            const glm::mat4 box = glm::scale(glm::translate(glm::mat4(1.0f), (lo + hi) * 0.5f), hi - lo);
            for (std::size_t k = first; k < last; ++k)
                instances[k].Model = sorted[k].Draw->Model * box;
            reshaped = true;
            drawn = &Mesh("Cube");
        }
        const GpuMesh& mesh = *drawn;
        if (lit)
        {
            // Culling is chosen for each run, as the one before may have left it either way. On
            // back faces that remain visible the fragment shader turns the normal round.
            if (mesh.DoubleSided())
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // Loading a mesh or drawing the previous run may have bound another buffer, and the
        // partial write below needs this one.
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
        if (reshaped)
        {
            // Only this run's matrices changed since the full upload, so only its slice is sent
            // again.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                            static_cast<GLsizeiptr>((last - first) * sizeof(Instance)), &instances[first]);
            reshaped = false;
        }
        // The byte offset starts the instance data at this run, and the closing 2 is the location
        // of the first instance attribute.
        mesh.DrawInstanced(static_cast<GLsizei>(last - first),
                           static_cast<GLintptr>(first * sizeof(Instance)), sizeof(Instance), kInstanceFloats,
                           attributes, 2);
        first = last;
    }
}

// Expects the given framebuffer to be bound already: the handle is used only to return to it after
// the shadow pass. On the way out, culling and blending are off and texture unit 0 is active
// again.
void SceneRenderer::Render(const SceneView& view, int width, int height, GLuint framebuffer)
{
    // Set before the shadow pass, whose batches are sorted by distance to the camera as well. The
    // new frame number makes every lit variant load its uniforms afresh.
    m_Camera = view.CameraPosition;
    m_Target = framebuffer;
    ++m_Frame;
    glm::mat4 lightViewProj(1.0f);
    const bool shadows = view.HasCamera && view.Shadows && RenderShadowMap(view, lightViewProj);

    // The shadow pass may have left the viewport at the size of its map.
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
    // Falls back to straight down just as RenderShadowMap does, so that shading and shadows agree
    // on the direction.
    const glm::vec3 dir = glm::length(view.LightDirection) > 1e-6f ? glm::normalize(view.LightDirection)
                                                                   : glm::vec3(0.0f, -1.0f, 0.0f);
    // Intensity is folded into the light's colour, so a scene without a light gets black there.
    // The fog takes the background colour, which lets distant objects fade into the backdrop.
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
    // An empty range switches fog off; smoothstep is undefined when its edges are equal or
    // reversed.
    m_Fog = view.FogEnd > view.FogStart;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);

    // Opaque first; then the see-through ones, farthest first, blended and without depth writes.
    std::vector<const SceneDraw*> opaque, blended;
    // Fully transparent objects are dropped, and 0.999 leaves room for rounding in what counts as
    // opaque. An object at 0.7 is blended yet still casts a shadow, for which 0.5 is enough.
    for (const SceneDraw& d : view.Draws)
        if (d.Color.a > 0.0f)
            (d.Color.a < 0.999f ? blended : opaque).push_back(&d);
    auto depthOf = [&](const SceneDraw* d)
    { return glm::length(glm::vec3(d->Model[3]) - view.CameraPosition); };
    // Distance is measured to each object's origin, not to its nearest point.
    std::sort(blended.begin(), blended.end(), [&](auto* a, auto* b) { return depthOf(a) > depthOf(b); });

    DrawBatches(opaque, true);
    // Comes after the opaque objects, so covered pixels are not shaded twice, and before the
    // see-through ones, which need it behind them to blend with.
    DrawBackground(view, true);
    if (!blended.empty())
    {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through objects leave no depth, so particles drawn later still show behind them.
        glDepthMask(GL_FALSE);
        // One at a time, to keep their far-to-near order.
        for (const SceneDraw* d : blended)
            DrawBatches({d}, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Puts back the state the scene changed before the particles and the interface are drawn.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    DrawParticles(view);
    glBindVertexArray(0);
}

} // namespace Render
