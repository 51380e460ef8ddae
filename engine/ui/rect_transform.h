// The rectangle of an interface element inside its parent's rectangle (the screen at the root):
// anchors and pivot are fractions of the parent, AnchoredPosition and SizeDelta are pixels.
//
// Units are canvas units: screen pixels divided by the root Canvas's scale. The element's Transform adds
// to this: its local position (x, y) moves the pivot like AnchoredPosition does, so tweens and game code
// can move an element through its Transform, and its local scale (x, y) scales the element and
// everything under it about the pivot. Rotation is not part of the layout.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

namespace Engine
{

// Maps an element's own coordinates to screen pixels: screen = Offset + Scale * local.
struct UiFrame
{
    glm::vec2 Offset{0.0f};
    glm::vec2 Scale{1.0f};

    glm::vec2 Apply(glm::vec2 p) const { return Offset + Scale * p; }
    UiRect Apply(const UiRect& r) const { return {Apply(r.Min), Apply(r.Max)}; }
};

// Where an element is: its rectangle in its own coordinates (in which its children are laid out) and
// the frame that takes those coordinates to the screen.
struct UiLayout
{
    UiRect Local;
    UiFrame Frame;
    UiRect Screen() const { return Frame.Apply(Local); }
};

class RectTransform final : public Component
{
public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f, 0.0f};
    // The size beyond the anchors' span: the whole size when both anchors are equal.
    glm::vec2 SizeDelta{100.0f, 100.0f};

    // Sets the size in pixels along axes whose anchors are equal (the usual case for fixed-size elements).
    void SetSize(glm::vec2 size) { SizeDelta = size; }

    // A fixed-size element: both anchors at anchor, pivot, offset from the anchor and size.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Fills the parent minus the insets (left, bottom) and (right, top).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    // This element's layout given its parent's.
    UiLayout LayoutIn(const UiLayout& parent) const;
    // The full layout, from the root Canvas down (the screen at scale 1 when there is no Canvas above).
    UiLayout ComputeLayout() const;
    UiRect ScreenRect() const { return ComputeLayout().Screen(); }
    // The size in canvas units.
    glm::vec2 Size() const { return ComputeLayout().Local.Size(); }
    bool ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }
};

// The layout that an object's children are placed in: the screen for a Canvas, the rectangle for an
// element, and for anything else its parent's (the screen at scale 1 at the top).
UiLayout LayoutOfObject(const GameObject& object);

} // namespace Engine
