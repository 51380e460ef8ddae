/*
 * Flattens the live interface into lists ordered from back to front. SortedCanvases picks the
 * canvases, and CollectDrawItems appends the items of one canvas to the caller's list without
 * clearing it. Walk goes depth first and hands each child its own copy of the inherited layout,
 * alpha, blocking and rotation, so siblings do not affect each other.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <utility>

namespace Engine
{

std::vector<const Canvas*> SortedCanvases(Runtime& runtime)
{
    std::vector<const Canvas*> out;
    for (Scene* scene : runtime.Scenes().OpenScenes())
        for (const auto& object : scene->Objects())
            if (object->IsAlive() && object->ActiveInHierarchy())
                for (const Canvas* c : object->GetComponents<Canvas>())
                    if (c->Enabled())
                    {
                        out.push_back(c);
                        // An object is listed once even if it holds several enabled canvases.
                        break;
                    }
    // The sort must be stable: canvases with equal SortingOrder keep the order they were collected
    // in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return out;
}

namespace
{
struct WalkState
{
    UiLayout Layout;
    float Alpha = 1.0f;
    bool Blocks = true;
    float Rotation = 0.0f;
};

void Walk(const GameObject& object, const WalkState& parent, bool isRoot,
          std::vector<std::pair<const Text*, const InputField*>>& carets, std::vector<UiDrawItem>& out)
{
    // Returning here drops the whole subtree, not just this object.
    if (!object.IsAlive() || !object.ActiveInHierarchy())
        return;
    // A Canvas further down is drawn as a canvas of its own.
    if (!isRoot && object.GetComponent<Canvas>())
        return;
    WalkState state = parent;
    // The root's layout is already complete, so it is not applied again. A child without a
    // RectTransform passes its parent's layout on.
    if (!isRoot)
        if (const RectTransform* rect = object.GetComponent<RectTransform>())
            state.Layout = rect->LayoutIn(parent.Layout);
    // Angles add up on the way down: 15 degrees under 30 gives 45. The rectangles stay unrotated.
    state.Rotation += object.GetTransform().LocalEulerAngles().z;
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled())
        {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
            state.Alpha *= std::clamp(g->Alpha(), 0.0f, 1.0f);
            // Once a group stops blocking the pointer, no group below it can turn blocking back
            // on.
            state.Blocks = state.Blocks && g->BlocksRaycasts();
        }
    // Noted before this object's texts and children are visited, so that the text is matched to
    // its field when the walk reaches it.
    for (const InputField* field : object.GetComponents<InputField>())
        if (field->IsFocused() && field->TextComponent)
            carets.emplace_back(field->TextComponent.Get(), field);

    UiDrawItem item;
    item.Owner = &object;
    item.Screen = state.Layout.Screen();
    item.Scale = state.Layout.Frame.Scale;
    item.RotationDegrees = state.Rotation;
    item.Alpha = state.Alpha;
    // A rectangle from 100 to 300 pixels with pivot 0.25 turns about 150.
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
        item.Pivot = item.Screen.Min + item.Screen.Size() * rect->Pivot();
    else
        item.Pivot = item.Screen.Center();
    for (const Image* image : object.GetComponents<Image>())
        if (image->Enabled())
        {
            UiDrawItem i = item;
            i.ImageRef = image;
            i.BlocksPointer = state.Blocks && image->RaycastTarget;
            out.push_back(i);
        }
    for (const Text* text : object.GetComponents<Text>())
        if (text->Enabled())
        {
            UiDrawItem i = item;
            i.TextRef = text;
            i.BlocksPointer = state.Blocks && text->RaycastTarget;
            for (const auto& [shown, field] : carets)
                if (shown == text)
                    i.CaretOf = field;
            out.push_back(i);
        }
    for (const Transform* child : object.GetTransform().Children())
        Walk(child->Object(), state, false, carets, out);
}
} // namespace

void CollectDrawItems(const Canvas& canvas, std::vector<UiDrawItem>& out)
{
    WalkState root;
    // As the object holds a Canvas, this is the screen divided by the canvas's scale.
    root.Layout = LayoutOfObject(canvas.Object());
    std::vector<std::pair<const Text*, const InputField*>> carets;
    // The caret list is new for each canvas, so a focused field marks only texts under the same
    // one.
    Walk(canvas.Object(), root, true, carets, out);
}

} // namespace Engine
