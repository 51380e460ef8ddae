// A coloured (optionally textured) rectangle of the interface, drawn in its RectTransform.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <string>

namespace Engine
{

class Image final : public Component
{
public:
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Name of the picture drawn in the rectangle (the renderer's sprite bank); empty for a plain colour.
    std::string Sprite;
    // Rounds the corners (canvas units); half the shorter side or more makes a pill or a circle.
    float CornerRadius = 0.0f;
    // Keeps the sprite's proportions, centred in the rectangle, instead of stretching it.
    bool PreserveAspect = false;
    // Takes the pointer (and hides what lies under it from the pointer).
    bool RaycastTarget = true;
    // A soft shadow under the image, offset and blurred (canvas units); none while its alpha is 0.
    glm::vec4 ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 ShadowOffset{0.0f, -6.0f};
    float ShadowBlur = 18.0f;
    // Multiplies Color when drawn; the widget that uses this image as its face writes it for its
    // pressed and disabled looks, so Color stays what the scene and the game set.
    glm::vec4 StateTint{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Engine
