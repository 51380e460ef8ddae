// Signed distances of 2D shapes (negative inside), for painting the interface's pictures in code.
// Coordinates are fractions of the picture, (0, 0) bottom-left, (1, 1) top-right.
#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

namespace Render::Sdf
{

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius = 0.0f, float angleDegrees = 0.0f);
// A stroke from a to b with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A stroke through the points in order.
float Polyline(glm::vec2 p, std::initializer_list<glm::vec2> points, float halfWidth);
// A filled polygon (any simple polygon, points in either order).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
// A ring's stroke between two angles (degrees, counter-clockwise from +x).
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth);

inline float Union(float a, float b)
{
    return glm::min(a, b);
}
inline float Subtract(float a, float b)
{
    return glm::max(a, -b);
}
inline float Intersect(float a, float b)
{
    return glm::max(a, b);
}
// The outline of a shape, as a band of the given half width.
inline float Outline(float d, float halfWidth)
{
    return glm::abs(d) - halfWidth;
}

} // namespace Render::Sdf
