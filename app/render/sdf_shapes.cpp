/*
 * Measures how far a point lies from a shape's edge, in the units of the arguments. The functions
 * keep no state, and Polyline builds on Segment, so results can be joined, cut or thickened by
 * plain arithmetic on the returned number.
 */
#include "app/render/sdf_shapes.h"

#include <cmath>

namespace Render::Sdf
{

float Circle(glm::vec2 p, glm::vec2 centre, float radius)
{
    return glm::length(p - centre) - radius;
}

// halfSize includes the rounding: the box is shrunk by radius, then the distance is lowered by it.
// With half width 0.07 and radius 0.02, a point 0.10 to the side gives 0.05 - 0.02 = 0.03.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius, float angleDegrees)
{
    glm::vec2 q = p - centre;
    if (angleDegrees != 0.0f)
    {
        const float a = glm::radians(-angleDegrees);
        q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
    }
    const glm::vec2 d = glm::abs(q) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + glm::min(glm::max(d.x, d.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth)
{
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // If a equals b, h stays 0 and the stroke is a disc.
    const float h = len2 > 0.0f ? glm::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

float Polyline(glm::vec2 p, std::initializer_list<glm::vec2> points, float halfWidth)
{
    float d = 1e9f;
    const glm::vec2* prev = nullptr;
    for (const glm::vec2& q : points)
    {
        if (prev)
            d = glm::min(d, Segment(p, *prev, q, halfWidth));
        prev = &q;
    }
    return d;
}

// d holds the squared distance until the end; s flips at each edge crossed. Neighbouring points
// must differ, since each edge divides by its squared length.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    const std::size_t n = v.size();
    if (n < 3)
        return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i)
    {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = glm::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth)
{
    const glm::vec2 q = p - centre;
    float angle = glm::degrees(std::atan2(q.y, q.x));
    // Angles measured from the arc's start, in 0..360.
    float rel = std::fmod(angle - fromDegrees + 720.0f, 360.0f);
    // From 100 to 40 gives a span of 300, passing through 0; equal angles, or 0 to 360, give 0,
    // drawn as a full ring.
    const float span = std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f);
    if (rel <= span || span == 0.0f)
        return std::abs(glm::length(q) - radius) - halfWidth;
    // Outside the span the nearer end point counts, which rounds both ends.
    const float a0 = glm::radians(fromDegrees), a1 = glm::radians(fromDegrees + span);
    const glm::vec2 e0 = centre + radius * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = centre + radius * glm::vec2(std::cos(a1), std::sin(a1));
    return glm::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}

} // namespace Render::Sdf
