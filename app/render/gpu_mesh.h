// A mesh uploaded to the GPU: positions and normals interleaved, 32-bit indices.
#pragma once

#include "app/render/gl.h"
#include "app/render/mesh_data.h"

namespace Render
{

class GpuMesh
{
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    void Draw() const;
    // Draws count copies with per-copy attributes taken from the bound GL_ARRAY_BUFFER at byteOffset
    // (see SceneRenderer's instance layout).
    void DrawInstanced(GLsizei count, GLintptr byteOffset, GLsizei stride, const int* attributeFloats,
                       int attributeCount, GLuint firstLocation) const;
    bool Empty() const { return m_Count == 0; }
    bool DoubleSided() const { return m_DoubleSided; }
    bool BoxShadow() const { return m_BoxShadow; }
    glm::vec3 BoundsMin() const { return m_Min; }
    glm::vec3 BoundsMax() const { return m_Max; }

private:
    GLuint m_Vao = 0, m_Vbo = 0, m_Ibo = 0;
    GLsizei m_Count = 0;
    bool m_DoubleSided = false;
    bool m_BoxShadow = false;
    glm::vec3 m_Min{0.0f}, m_Max{0.0f};
};

} // namespace Render
