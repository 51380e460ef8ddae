// An offset of a visual object from its rest placement: added to its local position, multiplying its
// local scale, and turning it by Euler degrees on top of its local rotation.
#pragma once

#include <glm/glm.hpp>

namespace Engine
{

struct AnimatorPose
{
    glm::vec3 Position{0.0f};
    glm::vec3 Scale{1.0f};
    glm::vec3 Euler{0.0f};

    static AnimatorPose Mix(const AnimatorPose& a, const AnimatorPose& b, float t)
    {
        return {glm::mix(a.Position, b.Position, t), glm::mix(a.Scale, b.Scale, t),
                glm::mix(a.Euler, b.Euler, t)};
    }
};

} // namespace Engine
