// What the scene renderer draws in one frame, gathered from the engine's components by SceneCollector:
// plain values only, so the drawing code knows nothing of the scene framework.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Render
{

enum class LightModel
{
    Standard,   // no light keyword
    Soft,       // "KV_LIGHT_SOFT": wrapped, gentle terminator
    Hard,       // "KV_LIGHT_HARD": two tones
    Overlay,    // "KV_LIGHT_OVERLAY"
    Multiplied, // "KV_LIGHT_MULTIPLIED"
    Colorized,  // "KV_LIGHT_COLORIZED"
};

struct SceneDraw
{
    std::string Mesh;
    glm::mat4 Model{1.0f};
    glm::vec4 Color{1.0f};
    LightModel Light = LightModel::Standard;
    float Gloss = 0.0f; // 0 matte ... 1 polished
    glm::vec3 Emission{0.0f};
    bool CastShadows = true;
    bool ReceiveShadows = true;
    bool operator==(const SceneDraw&) const = default;
};

struct SceneParticle
{
    glm::vec3 Position{0.0f};
    glm::vec4 Color{1.0f};
    float Size = 0.1f;
    bool operator==(const SceneParticle&) const = default;
};

struct SceneView
{
    bool HasCamera = false;
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::vec3 CameraPosition{0.0f};
    glm::vec4 Background{0.93f, 0.91f, 0.87f, 1.0f};
    // Fog into the background colour by distance from FogCentre; off unless FogEnd > FogStart.
    glm::vec3 FogCentre{0.0f};
    float FogStart = 0.0f;
    float FogEnd = 0.0f;
    // The direction the light travels (from the light into the scene).
    glm::vec3 LightDirection{0.35f, -1.0f, 0.55f};
    glm::vec3 LightColor{1.0f, 0.98f, 0.94f};
    float LightIntensity = 1.0f;
    float ShadowStrength = 0.55f;
    bool Shadows = true;
    glm::vec3 Ambient{0.35f, 0.37f, 0.42f};
    std::vector<SceneDraw> Draws;
    std::vector<SceneParticle> Particles;
    bool operator==(const SceneView&) const = default;
};

} // namespace Render
