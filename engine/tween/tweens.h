// Short forms of the current runtime's TweenEngine, and fades of interface opacity.
#pragma once

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <memory>

namespace Engine
{

class Image;
class CanvasGroup;

namespace Tweens
{

std::shared_ptr<Tween> To(Tween::Getter getter, Tween::Setter setter, float endValue, float duration);
std::shared_ptr<Sequence> NewSequence();

// Drives the image's Color alpha from its current value to endAlpha, with the default ease; the tween
// belongs to the image and dies with it.
std::shared_ptr<Tween> Fade(Image& image, float endAlpha, float duration);
// The same for a CanvasGroup's Alpha.
std::shared_ptr<Tween> Fade(CanvasGroup& group, float endAlpha, float duration);

} // namespace Tweens
} // namespace Engine
