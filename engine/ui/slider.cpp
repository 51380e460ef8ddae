/*
 * Keeps one value inside a range and shows it by moving the anchors of the fill and the handle.
 * The pointer path turns a screen x into a fraction, then a value, and ends in SetValue, so a drag
 * notifies just as game code does. The range fields are plain, so a change to them reaches the
 * value at the next set.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Slider::Constrain(float value) const
{
    // NaN would pass through the clamp, and either infinity also becomes MinValue.
    if (!std::isfinite(value))
        value = MinValue;
    // std::clamp needs low <= high, so a reversed range is put in order first.
    const float low = std::min(MinValue, MaxValue);
    const float high = std::max(MinValue, MaxValue);
    value = std::clamp(value, low, high);
    if (WholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify)
{
    const float constrained = Constrain(value);
    const bool changed = constrained != m_Value;
    m_Value = constrained;
    UpdateVisuals();
    if (changed && notify)
        OnValueChanged.Invoke(m_Value);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    if (MaxValue == MinValue)
        return 0.0f;
    // Works for a reversed range too: 7 between 10 and 0 gives -3 / -10 = 0.3.
    return std::clamp((m_Value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(MinValue + (MaxValue - MinValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFromPointer(glm::vec2 screen)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    const UiRect r = rect->ScreenRect();
    if (r.Width() <= 0.0f)
        return;
    // A rectangle from 200 to 600 pixels pressed at 300 gives 0.25.
    SetNormalizedValue((screen.x - r.Min.x) / r.Width());
}

void Slider::OnPointerDown(glm::vec2 screen)
{
    Selectable::OnPointerDown(screen);
    SetFromPointer(screen);
}

void Slider::OnDrag(glm::vec2 screen)
{
    if (IsPressed())
        SetFromPointer(screen);
}

void Slider::Awake()
{
    Selectable::Awake();
    // Brings the starting 0 into the range without an event: with 1 to 5 it becomes 1.
    m_Value = Constrain(m_Value);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (RectTransform* fill = FillRect.Get())
    {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = HandleRect.Get())
    {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

} // namespace Engine
