// An axis-aligned rectangle of the interface: Min is the bottom-left corner, Max the top-right (y up).
#pragma once

#include <glm/glm.hpp>

namespace Engine
{

struct UiRect
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    // Edges count as inside, so a point on the border between two elements hits the upper one.
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace Engine
