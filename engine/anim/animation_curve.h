// A curve through keyframes, evaluated at a float. Between two keys it is the cubic Hermite spline of
// their values and tangents (the out tangent of the left key, the in tangent of the right key, both as
// slopes in value per unit of time), as in the usual engine. Before the first key and after the last it
// holds their values. An infinite tangent makes the segment a step: it holds the left key's value.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine
{

struct Keyframe
{
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys with the same time the first is kept.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // The index the key went to, or -1 when a key already stands at that time.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    std::size_t Length() const { return m_Keys.size(); }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) leaving and arriving flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> m_Keys;
};

} // namespace Engine
