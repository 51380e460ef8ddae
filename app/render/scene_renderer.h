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
    void DrawBackground(const SceneView& view);
    bool RenderShadowMap(const SceneView& view, glm::mat4& lightViewProj);
    void DrawParticles(const SceneView& view);
    // Draws with the bound program: the lit one (lit) or the shadow one.
    void DrawBatches(const std::vector<const SceneDraw*>& draws, bool lit);

    ShaderProgram m_Lit, m_Depth, m_Background, m_Particle;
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
