// A text label drawn in its RectTransform with the renderer's font. FontSize is in canvas units (the
// height of a line before LineSpacing); lines break at "\n" and, with WrapWords, at spaces to fit the
// width. Text that does not fit overflows the rectangle rather than being cut.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <string>

namespace Engine
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Component
{
public:
    std::string Content; // UTF-8
    float FontSize = 36.0f;
    glm::vec4 Color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Bold = false;
    bool WrapWords = true;
    float LineSpacing = 1.0f;
    bool RaycastTarget = true;

    // Horizontal place of the lines: 0 left, 0.5 centre, 1 right; and vertical: 0 bottom ... 1 top.
    static float HorizontalFraction(TextAnchor a);
    static float VerticalFraction(TextAnchor a);
};

} // namespace Engine
