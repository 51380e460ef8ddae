// An on/off switch that flips on a click (release inside). Graphic, when set, is shown while on and
// hidden while off (its object is activated and deactivated).
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Engine
{

class Toggle final : public Selectable
{
public:
    Handle<Image> Graphic;
    // Raised with the new state when it changes.
    Event<bool> OnValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerUp(glm::vec2 screen, bool inside) override;
    void Awake() override;
    void UpdateVisuals();

private:
    bool m_IsOn = false;
};

} // namespace Engine
