/*
 * Computes and writes the value of one tween. All movement ends in GoTo: Advance adds elapsed
 * time, CompleteNow jumps to the end, and a Sequence passes a local time directly. GoTo reads the
 * start value once, applies the ease, then calls the setter, OnUpdate and finally OnComplete.
 * Those calls may change m_State, so it is checked again between the steps.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

Tween::Tween(Getter getter, Setter setter, float endValue, float duration)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(endValue),
      m_Duration(std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0)
{
}

Tween& Tween::SetEase(Ease ease)
{
    m_Ease = ease;
    // GoTo prefers a custom ease, so a leftover one would hide the ease chosen here.
    m_CustomEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease)
{
    m_CustomEase = std::move(ease);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    m_OnUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    m_OnComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetOwner(const Object& owner)
{
    BindOwner(owner);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    SetUnscaledClock(unscaled);
    return *this;
}

void Tween::Advance(double dt)
{
    if (m_State != State::Playing)
        return;
    // Tested before GoTo, so no callback runs once the owner is destroyed.
    if (OwnerDead())
    {
        m_State = State::Killed;
        return;
    }
    m_Elapsed += dt;
    GoTo(m_Elapsed);
}

void Tween::CompleteNow()
{
    GoTo(m_Duration);
}

void Tween::Restart()
{
    m_Started = false;
    m_Elapsed = 0.0;
}

void Tween::GoTo(double localTime)
{
    if (m_State != State::Playing)
        return;
    ++m_Depth;
    if (!m_Started)
    {
        m_Started = true;
        m_Start = m_Getter ? m_Getter() : 0.0f;
    }
    const double local = std::clamp(localTime, 0.0, m_Duration);
    m_Elapsed = local;
    // A zero duration always counts as the end, which keeps the division by m_Duration below from
    // dividing by zero.
    const bool atEnd = m_CompleteRequested || local + TimeEpsilon >= m_Duration;
    if (atEnd)
    {
        m_Elapsed = m_Duration;
        // The end value is assigned without the ease, so it is exact even if a custom ease does
        // not return 1 at the end.
        m_Value = m_End;
    }
    else
    {
        const float t = static_cast<float>(local / m_Duration);
        const float k = m_CustomEase ? m_CustomEase(t) : EaseValue(m_Ease, t);
        // From 10 to 20 with OutQuad, t = 0.5 gives k = 0.75 and the value 17.5.
        m_Value = m_Start + (m_End - m_Start) * k;
    }
    if (m_Setter && m_State == State::Playing)
        m_Setter(m_Value);
    if (m_OnUpdate && m_State == State::Playing)
        m_OnUpdate();
    // A Kill(true) from the setter or OnUpdate lands here: the end value is written before completing.
    if (m_CompleteRequested && !atEnd && m_State == State::Playing)
    {
        m_Value = m_End;
        m_Elapsed = m_Duration;
        if (m_Setter)
            m_Setter(m_Value);
        if (m_OnUpdate && m_State == State::Playing)
            m_OnUpdate();
    }
    if ((atEnd || m_CompleteRequested) && m_State == State::Playing)
    {
        m_State = State::Complete;
        if (m_OnComplete)
        {
            Callback done = std::move(m_OnComplete);
            done();
        }
    }
    --m_Depth;
}

// Drops the functions with everything they captured, so a callback holding a pointer to its own
// tween no longer keeps it alive. The numbers stay readable.
void Tween::Release()
{
    m_Getter = nullptr;
    m_Setter = nullptr;
    m_OnUpdate = nullptr;
    m_OnComplete = nullptr;
    m_CustomEase = nullptr;
}

} // namespace Engine
