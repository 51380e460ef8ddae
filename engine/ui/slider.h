// A horizontal slider from MinValue (left) to MaxValue (right). A press jumps the value to the pointer
// and a drag follows it, anywhere along the slider's own rectangle. With WholeNumbers the value is
// rounded to an integer. FillRect (stretched from the left up to the value) and HandleRect (centred on
// the value) are children it moves; both are optional.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Engine
{

class Slider final : public Selectable
{
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;

    // Raised with the new value when it changes through SetValue or the pointer.
    Event<float> OnValueChanged;

    float Value() const { return m_Value; }
    // Clamped into the range (and rounded with WholeNumbers); raises OnValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value sits between MinValue and MaxValue, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(glm::vec2 screen) override;
    void OnDrag(glm::vec2 screen) override;
    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    // Moves the fill and the handle to the value.
    void UpdateVisuals();

private:
    float Constrain(float value) const;
    void SetFromPointer(glm::vec2 screen);
    void Set(float value, bool notify);

    float m_Value = 0.0f;
};

} // namespace Engine
