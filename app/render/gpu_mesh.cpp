/*
 * Keeps one mesh in GL buffers, with a vertex array that records how they are read, and draws it
 * singly or as instances. Upload has to come first: until it has stored a non-zero index count,
 * both draw methods return without touching GL. The object owns its three GL names, so a context
 * must be current when an uploaded mesh is destroyed.
 */
#include "app/render/gpu_mesh.h"

#include "app/render/draw_stats.h"

namespace Render
{

GpuMesh::~GpuMesh()
{
    if (m_Ibo)
        glDeleteBuffers(1, &m_Ibo);
    if (m_Vbo)
        glDeleteBuffers(1, &m_Vbo);
    if (m_Vao)
        glDeleteVertexArrays(1, &m_Vao);
}

void GpuMesh::Upload(const MeshData& data)
{
    // The names are made once; a later Upload reuses them, and glBufferData replaces the old
    // contents whatever their size.
    if (!m_Vao)
    {
        glGenVertexArrays(1, &m_Vao);
        glGenBuffers(1, &m_Vbo);
        glGenBuffers(1, &m_Ibo);
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while m_Vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(unsigned)),
                 data.Indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(sizeof(glm::vec3)));
    glBindVertexArray(0);
    m_Count = static_cast<GLsizei>(data.Indices.size());
    m_DoubleSided = data.DoubleSided;
    m_BoxShadow = data.BoxShadow;
    m_Min = data.BoundsMin;
    m_Max = data.BoundsMax;
}

void GpuMesh::Draw() const
{
    if (!m_Count)
        return;
    glBindVertexArray(m_Vao);
    glDrawElements(GL_TRIANGLES, m_Count, GL_UNSIGNED_INT, nullptr);
    ++FrameDrawStats().Calls;
}

void GpuMesh::DrawInstanced(GLsizei count, GLintptr byteOffset, GLsizei stride, const int* attributeFloats,
                            int attributeCount, GLuint firstLocation) const
{
    if (!m_Count || count <= 0)
        return;
    glBindVertexArray(m_Vao);
    // Each attribute starts where the one before it ends: float counts of 4, 4 and 3 from a
    // byteOffset of 64 give offsets 64, 80 and 96.
    GLintptr offset = byteOffset;
    for (int i = 0; i < attributeCount; ++i)
    {
        const GLuint location = firstLocation + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attributeFloats[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        // Advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
        offset += static_cast<GLintptr>(attributeFloats[i] * sizeof(float));
    }
    glDrawElementsInstanced(GL_TRIANGLES, m_Count, GL_UNSIGNED_INT, nullptr, count);
    ++FrameDrawStats().Calls;
}

} // namespace Render
