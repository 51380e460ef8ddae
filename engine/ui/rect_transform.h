// The rectangle of an interface element inside its parent's rectangle (the screen at the root):
// anchors and pivot are fractions of the parent, AnchoredPosition and SizeDelta are pixels.
//
// Units are canvas units: screen pixels divided by the root Canvas's scale. The element's Transform adds
// to this: its local position (x, y) moves the pivot like AnchoredPosition does, so tweens and game code
// can move an element through its Transform, and its local scale (x, y) scales the element and
// everything under it about the pivot. Rotation is not part of the layout.
#pragma once

#include "engine/core/component.h"
#include "engine/core/same_bits.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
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

// A layout is worked out when it is asked for and kept until something it depends on changes
// (Runtime::LayoutGeneration): the settings below go through setters for that reason.
class RectTransform final : public Component
{
public:
    RectTransform() { TakePartInLayout(); }

    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    glm::vec2 Pivot() const { return m_Pivot; }
    glm::vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    // The size beyond the anchors' span: the whole size when both anchors are equal.
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(glm::vec2 v) { Set(m_AnchorMin, v); }
    void SetAnchorMax(glm::vec2 v) { Set(m_AnchorMax, v); }
    // Both anchors at one point.
    void SetAnchors(glm::vec2 v)
    {
        Set(m_AnchorMin, v);
        Set(m_AnchorMax, v);
    }
    void SetPivot(glm::vec2 v) { Set(m_Pivot, v); }
    void SetAnchoredPosition(glm::vec2 v) { Set(m_AnchoredPosition, v); }
    void SetSizeDelta(glm::vec2 v) { Set(m_SizeDelta, v); }

    // Sets the size in pixels along axes whose anchors are equal (the usual case for fixed-size elements).
    void SetSize(glm::vec2 size) { SetSizeDelta(size); }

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

private:
    friend UiLayout LayoutOfObject(const GameObject& object);
    void Set(glm::vec2& field, glm::vec2 v)
    {
        if (Overwrite(field, v))
            NoteChange();
    }
    void NoteChange();

    glm::vec2 m_AnchorMin{0.5f, 0.5f};
    glm::vec2 m_AnchorMax{0.5f, 0.5f};
    glm::vec2 m_Pivot{0.5f, 0.5f};
    glm::vec2 m_AnchoredPosition{0.0f, 0.0f};
    glm::vec2 m_SizeDelta{100.0f, 100.0f};
    // The full layout and the generation it was worked out in (0: none yet); kept only by the element that
    // lays out its object (the first RectTransform on an object without a Canvas).
    mutable UiLayout m_Layout;
    mutable std::uint64_t m_LayoutAt = 0;
};

// The layout that an object's children are placed in: the screen for a Canvas, the rectangle for an
// element, and for anything else its parent's (the screen at scale 1 at the top).
UiLayout LayoutOfObject(const GameObject& object);

} // namespace Engine
