// One simulated particle, in world space, as the renderer draws it.
#pragma once

#include <glm/glm.hpp>

namespace Engine
{

struct Particle
{
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    // The colour it was born with (the system's StartColor then) and the colour to draw now.
    glm::vec4 StartColor{1.0f};
    glm::vec4 Color{1.0f};
    float StartSize = 0.1f;
    float Size = 0.1f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

} // namespace Engine
