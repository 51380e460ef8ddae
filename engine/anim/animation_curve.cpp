/*
 * Keeps keys in rising order of time and evaluates by a binary search for the segment around the
 * asked time. The constructors and the factory functions all insert through AddKey, which upholds
 * the order and the distinct times that Evaluate's search and its division by the span rely on.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys))
{
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    for (const Keyframe& k : keys)
        AddKey(k);
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                               [](const Keyframe& k, float t) { return k.Time < t; });
    if (at != m_Keys.end() && at->Time == key.Time)
        return -1;
    at = m_Keys.insert(at, key);
    return static_cast<int>(at - m_Keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
        return 0.0f;
    // NaN compares false with every key, so the search below would run to the end and be
    // dereferenced there.
    if (std::isnan(time) || time <= m_Keys.front().Time)
        return m_Keys.front().Value;
    if (time >= m_Keys.back().Time)
        return m_Keys.back().Value;
    // The guards above leave time strictly inside the curve, so right has a key before it. A time
    // exactly on an inner key starts the segment to its right.
    auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.Time - k0.Time;
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent))
        return k0.Value;
    const float s = (time - k0.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Slopes are per unit of time while s runs from 0 to 1, hence the scaling. Flat keys (0, 0)
    // and (2, 4) at time 1 give s = 0.5, both value weights 0.5, and so 2.
    const float m0 = k0.OutTangent * span;
    const float m1 = k1.InTangent * span;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.Value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.Value + (s3 - s2) * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Avoids dividing by zero, and lets the end value win where AddKey would have kept v0.
    if (t0 == t1)
        return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
        return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return Linear(t0, value, t1, value);
}

} // namespace Engine
