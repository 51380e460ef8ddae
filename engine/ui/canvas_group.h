// Fades and locks a whole branch of the interface: Alpha multiplies the opacity of every image and text
// at or under its object; with Interactable false the widgets there take no input, and with
// BlocksRaycasts false the pointer passes through them to what lies below.
//
// Widgets keep whether a group above locks them until the layout generation moves on
// (Runtime::LayoutGeneration): adding, destroying, enabling or disabling a group counts there, and so
// does a change of Interactable, which is why it goes through a setter.
#pragma once

#include "engine/core/component.h"

namespace Engine
{

class CanvasGroup final : public Component
{
public:
    CanvasGroup() { TakePartInLayout(); }

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

} // namespace Engine
