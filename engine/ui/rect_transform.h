// The rectangle of an interface element inside its parent's rectangle (the screen at the root):
// anchors and pivot are fractions of the parent, AnchoredPosition and SizeDelta are pixels.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace Engine
{

class RectTransform : public Component
{
public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f, 0.0f};
    // The size beyond the anchors' span: the whole size when both anchors are equal.
    glm::vec2 SizeDelta{100.0f, 100.0f};

    // Sets the size in pixels along axes whose anchors are equal (the usual case for fixed-size elements).
    void SetSize(glm::vec2 size) { SizeDelta = size; }
};

} // namespace Engine
