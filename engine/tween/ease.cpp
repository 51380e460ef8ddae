/*
 * Turns normalised time into eased progress with one closed formula per Ease value, and gives each
 * value a printable name. Both functions are stateless; a value outside the enum falls through the
 * switch to linear progress or "?".
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

namespace
{
constexpr float kBack = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
} // namespace

float EaseValue(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are returned exactly, without relying on rounding in the formulas below.
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // The halves meet at t = 0.5, where both formulas give 0.5.
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
    {
        // u runs from -1 to 0, so t = 0.5 gives -0.125 + 1 = 0.875.
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
    {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    case Ease::InBack:
        // Negative until t reaches kBack / (kBack + 1), about 0.63, so the value first moves away
        // from its target.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
    {
        // The mirror of InBack, 1 - InBack(1 - t): it is above 1 from about t = 0.37 until the
        // end.
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    }
    return t;
}

const char* EaseName(Ease ease)
{
    switch (ease)
    {
    case Ease::Linear:
        return "Linear";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    }
    return "?";
}

} // namespace Engine
