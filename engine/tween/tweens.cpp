/*
 * Forwards to the current runtime's engine and builds opacity fades as ordinary float tweens whose
 * getter and setter read and write the target's alpha.
 */
#include "engine/tween/tweens.h"

#include "engine/core/handle.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace Engine::Tweens
{

std::shared_ptr<Tween> To(Tween::Getter getter, Tween::Setter setter, float endValue, float duration)
{
    return TweenEngine::Current().To(std::move(getter), std::move(setter), endValue, duration);
}

std::shared_ptr<Sequence> NewSequence()
{
    return TweenEngine::Current().NewSequence();
}

std::shared_ptr<Tween> Fade(Image& image, float endAlpha, float duration)
{
    // Both lambdas hold a handle and test it on each call: with no target the getter gives 0 and
    // the setter does nothing.
    Handle<Image> target(&image);
    auto tween = To([target] { return target ? target->Color.a : 0.0f; },
                    [target](float a)
                    {
                        if (target)
                            target->Color.a = a;
                    },
                    endAlpha, duration);
    tween->SetOwner(image);
    return tween;
}

std::shared_ptr<Tween> Fade(CanvasGroup& group, float endAlpha, float duration)
{
    Handle<CanvasGroup> target(&group);
    auto tween = To([target] { return target ? target->Alpha() : 0.0f; },
                    [target](float a)
                    {
                        // SetAlpha only stores the value, so a fade notes no layout change, unlike
                        // SetInteractable.
                        if (target)
                            target->SetAlpha(a);
                    },
                    endAlpha, duration);
    tween->SetOwner(group);
    return tween;
}

} // namespace Engine::Tweens
