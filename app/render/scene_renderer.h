// Draws a SceneView: a soft background gradient, a shadow map from the one directional light (casters
// by their flag, receivers sampling it with a 4 x 4 percentage-closer filter), lit meshes (opaque first,
// then see-through ones far to near), then the particles as round camera-facing sprites.
#pragma once

#include "app/render/gl.h"
#include "app/render/gpu_mesh.h"
#include "app/render/scene_view.h"
#include "app/render/shader_program.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Render
{

class SceneRenderer
{
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws into the bound framebuffer, which is framebuffer (0: the window's).
    void Render(const SceneView& view, int width, int height, GLuint framebuffer);

    // The mesh of a name, made on first use; an unknown name draws as a cube (reported once).
    const GpuMesh& Mesh(const std::string& name);

private:
    // The gradient; behind the objects drawn so far (on the far plane, depth-tested) or over everything.
    void DrawBackground(const SceneView& view, bool behindObjects);
    bool RenderShadowMap(const SceneView& view, glm::mat4& lightViewProj);
    void DrawParticles(const SceneView& view);
    // Draws with the bound program: the lit one (lit) or the shadow one.
    void DrawBatches(const std::vector<const SceneDraw*>& draws, bool lit);

    // The lit program is compiled per variant: the light model (bits 0-2) and whether the object is
    // glossy, receives the shadow map, and is fogged. Variants are built the first time a frame needs them.
    static constexpr int kLightModelBits = 7, kGlossy = 8, kShadowed = 16, kFogged = 32;
    int LitVariantOf(const SceneDraw& d) const;
    // Binds the variant's program, built on first use, with this frame's uniforms; null if it fails to build.
    ShaderProgram* UseLit(int variant);
    struct LitFrame
    {
        glm::mat4 ViewProj{1.0f}, LightViewProj{1.0f};
        glm::vec3 LightDir{0.0f}, LightColor{0.0f}, Camera{0.0f}, Ambient{0.0f}, FogColor{0.0f},
            FogCentre{0.0f};
        float ShadowStrength = 0.0f;
        glm::vec2 FogRange{0.0f};
    };
    struct LitVariant
    {
        std::unique_ptr<ShaderProgram> Program; // null when it failed to build
        unsigned Frame = 0;                     // the frame its uniforms were set for
    };
    // What the shadow map was last rendered from.
    struct ShadowInput
    {
        const GpuMesh* Mesh = nullptr;
        glm::mat4 Model{1.0f};
        bool Casts = false;
        bool operator==(const ShadowInput&) const = default;
    };

    ShaderProgram m_Depth, m_Background, m_Particle;
    std::unordered_map<int, LitVariant> m_LitVariants;
    LitFrame m_LitFrame;
    unsigned m_Frame = 0;
    bool m_Shadows = false, m_Fog = false;
    std::vector<ShadowInput> m_ShadowInputs;
    glm::mat4 m_ShadowViewProj{1.0f};
    bool m_ShadowValid = false;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> m_Meshes;
    std::unordered_set<std::string> m_Unknown;
    GLuint m_ShadowFbo = 0, m_ShadowTexture = 0;
    GLuint m_QuadVao = 0, m_QuadVbo = 0;
    GLuint m_ParticleVao = 0, m_ParticleVbo = 0;
    GLuint m_InstanceVbo = 0;
    glm::vec3 m_Camera{0.0f};
    GLuint m_Target = 0;
    static constexpr int kShadowSize = 1024;
};

} // namespace Render
