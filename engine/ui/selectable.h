// Base of the widgets that take the pointer (Button, Slider, Toggle, InputField). UiEventSystem gives
// the widget under the pointer its press, then drags and the release; the widget keeps its face image
// (TargetGraphic, by default the Image on its own object) tinted for its state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine
{

class Selectable : public Castable<Selectable, Component>
{
public:
    bool Interactable = true;
    Handle<Image> TargetGraphic;
    glm::vec4 NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 PressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, active and enabled, and no CanvasGroup at or above it locks it (up to the first
    // Canvas). What the groups say is kept until the layout generation moves on
    // (Runtime::LayoutGeneration), which counts the groups' changes and, once walked, the parents'.
    bool IsInteractable() const;
    // Held down by the pointer since a press on it.
    bool IsPressed() const { return m_Pressed; }

    // From UiEventSystem, in screen pixels.
    virtual void OnPointerDown(glm::vec2 screen);
    virtual void OnDrag(glm::vec2 screen);
    // inside: the pointer was released over this widget.
    virtual void OnPointerUp(glm::vec2 screen, bool inside);
    // The press ended without a release (the widget went away or was locked while held).
    virtual void OnPointerCancel();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { RefreshTint(); }
    void RefreshTint();

private:
    bool GroupsAllow() const;

    bool m_Pressed = false;
    mutable bool m_GroupsAllow = true;
    mutable std::uint64_t m_GroupsCheckedIn = 0; // 0: never
};

} // namespace Engine
