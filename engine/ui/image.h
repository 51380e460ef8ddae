// A coloured (optionally textured) rectangle of the interface, drawn in its RectTransform.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace Engine
{

class Image : public Component
{
public:
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Name of the picture drawn in the rectangle (the renderer's sprite bank); empty for a plain colour.
    std::string Sprite;
};

} // namespace Engine
