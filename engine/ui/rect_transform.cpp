#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace Engine
{

void RectTransform::NoteChange()
{
    Object().GetScene().GetRuntime().NoteLayoutChange();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    SetAnchors(anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax)
{
    SetAnchorMin(glm::vec2(0.0f));
    SetAnchorMax(glm::vec2(1.0f));
    SetPivot(glm::vec2(0.5f));
    SetAnchoredPosition((insetMin - insetMax) * 0.5f);
    SetSizeDelta(-(insetMin + insetMax));
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent) const
{
    const UiRect& p = parent.Local;
    const glm::vec2 anchorLow = p.Min + m_AnchorMin * p.Size();
    const glm::vec2 anchorHigh = p.Min + m_AnchorMax * p.Size();
    const glm::vec3 local = GetTransform().LocalPosition();
    const glm::vec3 scale = GetTransform().LocalScale();
    const glm::vec2 pivotPos =
        anchorLow + (anchorHigh - anchorLow) * m_Pivot + m_AnchoredPosition + glm::vec2(local.x, local.y);
    // A size driven below zero by its insets collapses to nothing rather than turning inside out.
    const glm::vec2 size = glm::max(anchorHigh - anchorLow + m_SizeDelta, glm::vec2(0.0f));
    const glm::vec2 k(scale.x, scale.y);

    UiLayout out;
    out.Local.Min = pivotPos - size * m_Pivot;
    out.Local.Max = out.Local.Min + size;
    out.Frame.Offset = parent.Frame.Apply(pivotPos - k * pivotPos);
    out.Frame.Scale = parent.Frame.Scale * k;
    return out;
}

namespace
{
UiLayout ScreenLayout(const GameObject& object, float scale)
{
    const Input& input = object.GetScene().GetRuntime().Input();
    const glm::vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    UiLayout out;
    out.Local = {glm::vec2(0.0f), screen / scale};
    out.Frame.Scale = glm::vec2(scale);
    return out;
}
} // namespace

UiLayout LayoutOfObject(const GameObject& object)
{
    // One pass for both: a Canvas anywhere on the object decides, else its first RectTransform.
    const RectTransform* rect = nullptr;
    for (const auto& c : object.Components())
    {
        if (!c->IsAlive())
            continue;
        if (const Canvas* canvas = c->As<Canvas>())
            return ScreenLayout(object, canvas->EffectiveScale());
        if (!rect)
            rect = c->As<RectTransform>();
    }
    // What is worked out here depends on this transform from now on.
    const Transform& transform = object.GetTransform();
    transform.FeedLayout();
    const Transform* parent = transform.Parent();
    if (!rect)
        return parent ? LayoutOfObject(parent->Object()) : ScreenLayout(object, 1.0f);
    const std::uint64_t now = object.GetScene().GetRuntime().LayoutGeneration();
    if (rect->m_LayoutAt != now)
    {
        rect->m_Layout =
            rect->LayoutIn(parent ? LayoutOfObject(parent->Object()) : ScreenLayout(object, 1.0f));
        rect->m_LayoutAt = now;
    }
    return rect->m_Layout;
}

UiLayout RectTransform::ComputeLayout() const
{
    // Kept only by the element that lays out its object, so a kept layout is that object's.
    if (m_LayoutAt == Object().GetScene().GetRuntime().LayoutGeneration())
        return m_Layout;
    return LayoutOfObject(Object());
}

} // namespace Engine
