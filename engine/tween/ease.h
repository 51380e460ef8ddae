// Easing: the shape of a tween's progress, applied to normalised time 0..1. A tween's clock is kept apart
// from its ease, so any ease decorates any tween.
#pragma once

namespace Engine
{

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// What a tween uses when none is chosen, as in the usual tweening libraries.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// t is clamped to 0..1 first; every ease maps 0 to 0 and 1 to 1 (the Back eases overshoot in between).
float EaseValue(Ease ease, float t);

const char* EaseName(Ease ease);

} // namespace Engine
