// A light of the scene. The renderer uses the first enabled directional light for its lighting and its
// shadow map; the light shines along its object's forward axis.
#pragma once

#include "engine/core/component.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <limits>

namespace Engine
{

enum class LightType
{
    Directional,
};

class Light : public Component
{
public:
    LightType Type = LightType::Directional;
    glm::vec3 Color{1.0f, 0.96f, 0.9f};
    float Intensity = 1.0f;
    bool CastShadows = true;
    // 0 no darkening .. 1 full shadow.
    float ShadowStrength = 0.6f;
    // Light that reaches every surface regardless of direction, added by the renderer.
    glm::vec3 Ambient{0.35f, 0.37f, 0.42f};

    // The first enabled directional light of the current runtime, or null.
    static Light* Main();
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
};

} // namespace Engine
