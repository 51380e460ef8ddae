// Holds its object at a fixed world orientation every frame, whatever its parent does.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace Ostrin
{

class AlignToCameraUp : public Engine::Component
{
public:
    // Degrees about x, y and z; by default half round about the vertical.
    glm::vec3 StillPosition{0.0f, 180.0f, 0.0f};
    void Update() override;
};

} // namespace Ostrin
