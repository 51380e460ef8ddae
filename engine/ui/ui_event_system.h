// Routes the primary pointer to the interface, once a frame at the end of frame step 1 (after the
// input is latched, before any Start or Update). The topmost element under the pointer that takes the
// pointer (an Image or Text with RaycastTarget, in the topmost canvas) decides: the nearest Selectable
// at or above it gets the press, then the drags while the button is held (wherever the pointer goes),
// then the release, told whether it happened over the same widget. An element without a Selectable
// above it still absorbs the press. The focused InputField gets the frame's typing.
//
// Gameplay that reads the pointer itself may ask PointerDownOverUi() to ignore presses meant for
// the interface.
//
// An overlay that stands over the whole game (an advertisement, the review dialog) holds the input while
// it is alive: every key and press then, and the rest of a press that began then (its drags and its
// release, also when that release closed the overlay), belong to it alone. Gameplay that reads keys or
// the pointer itself asks InputHeldByOverlay() and leaves the frame's input alone when it is true.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine
{

class InputField;
class Selectable;

class UiEventSystem : public RuntimeService
{
public:
    explicit UiEventSystem(Runtime& runtime);
    // The runtime's event system, created (and hooked into the frame) on first use.
    static UiEventSystem& Of(Runtime& runtime) { return runtime.Service<UiEventSystem>(); }

    // The pointer went down this frame over an element that takes the pointer.
    bool PointerDownOverUi() const { return m_DownOverUi; }
    // The pointer is over such an element now.
    bool PointerOverUi() const { return m_OverUi; }

    // Holds the input for as long as this object is alive and active.
    void HoldInputWhileAlive(GameObject& overlay);
    bool InputHeldByOverlay() const { return m_HeldByOverlay; }

    Selectable* Pressed() const { return m_Pressed.Get(); }
    InputField* Focused() const { return m_Focused.Get(); }
    // Moves the focus, ending the edit of the field that had it.
    void SetFocus(InputField* field);

    struct Hit
    {
        bool OverUi = false;
        Selectable* Target = nullptr; // the widget that would take a press here; null when locked or none
    };
    Hit Raycast(glm::vec2 screen) const;

    // The frame's routing; runs from the runtime's Input hook.
    void Process();

private:
    Runtime& m_Runtime;
    Handle<Selectable> m_Pressed;
    Handle<InputField> m_Focused;
    bool m_DownOverUi = false;
    bool m_OverUi = false;
    glm::vec2 m_HitPointer{0.0f};
    bool m_HitPointerValid = false;
    std::vector<Handle<GameObject>> m_Overlays;
    bool m_PressOnOverlay = false;
    bool m_HeldByOverlay = false;
};

} // namespace Engine
