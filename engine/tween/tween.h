// A float tween: drives a value from where it is when the tween starts to an end value over a duration,
// through an ease, writing it with a setter and calling OnUpdate after every change.
//
// The start value is read with the getter when the tween starts (its first update, or the moment its
// sequence reaches it), not when it is made. Make one with TweenEngine::To (or Tweens::To); it plays by
// itself unless it is inserted into a Sequence, which then drives it.
#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tweener.h"

#include <functional>

namespace Engine
{

class Tween : public Tweener
{
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;
    using Callback = std::function<void()>;
    using EaseFunction = std::function<float(float)>;

    Tween(Getter getter, Setter setter, float endValue, float duration);

    Tween& SetEase(Ease ease);
    // A custom shape, for example an AnimationCurve; called with normalised time 0..1.
    Tween& SetEase(EaseFunction ease);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    // The tween is killed (without completing) as soon as the owner is destroyed.
    Tween& SetOwner(const Object& owner);
    // Runs on unscaled time instead of game time. Only for a tween that plays by itself.
    Tween& SetUnscaled(bool unscaled);

    double Duration() const override { return m_Duration; }
    float EndValue() const { return m_End; }
    // The value read when it started (the getter's value); 0 before that.
    float StartValue() const { return m_Start; }
    // The value it last wrote.
    float Value() const { return m_Value; }
    bool Started() const { return m_Started; }
    Ease GetEase() const { return m_Ease; }

private:
    friend class Sequence;

    void Advance(double dt) override;
    void CompleteNow() override;
    void Release() override;
    // Moves to a local time (0..Duration) and applies the value; completes at the end.
    void GoTo(double localTime);
    void Restart();

    Getter m_Getter;
    Setter m_Setter;
    Callback m_OnUpdate;
    Callback m_OnComplete;
    EaseFunction m_CustomEase;
    Ease m_Ease = DefaultEase;
    float m_End;
    double m_Duration;
    float m_Start = 0.0f;
    float m_Value = 0.0f;
    bool m_Started = false;
};

} // namespace Engine
