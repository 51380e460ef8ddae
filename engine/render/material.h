// How a surface looks: a colour, an optional texture, glossiness and the shader keywords that switch the
// shader's variants. Materials are shared between renderers through std::shared_ptr; a renderer that
// wants to change its look alone takes its own copy (MeshRenderer::GetMaterial).
#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

namespace Engine
{

class Material
{
public:
    std::string Name;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Name of a texture in the renderer's bank; empty for none.
    std::string Texture;
    // 0 matte .. 1 mirror-like highlight.
    float Glossiness = 0.5f;
    // Light that the surface gives off by itself, added to the lit colour.
    glm::vec3 Emission{0.0f};

    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f))
        : Name(std::move(name)), Color(color)
    {
    }

    void EnableKeyword(const std::string& keyword) { m_Keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { m_Keywords.erase(keyword); }
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const { return m_Keywords.count(keyword) > 0; }
    // The enabled keywords, sorted.
    std::vector<std::string> Keywords() const { return {m_Keywords.begin(), m_Keywords.end()}; }

private:
    std::set<std::string> m_Keywords;
};

} // namespace Engine
