/*
 * Copies what the runtime shows into plain values that can be compared between frames.
 * CollectFrame stores the target size, has the scene collected, then has CollectUi flatten the
 * canvases into one list in drawing order. Strings and colours are copied out of the components,
 * so the view keeps no pointers to them.
 */
#include "app/render/frame_view.h"

#include "app/render/scene_collector.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw_list.h"

#include <cmath>

namespace Render
{

namespace
{
// The caret of a focused text input blinks at two beats a second: shown for the first 0.6 s of each.
bool CaretShown(double time)
{
    // A time of 12.3 leaves 0.3 and shows the caret; 12.7 leaves 0.7 and hides it.
    return std::fmod(time, 1.0) < 0.6;
}
} // namespace

void CollectUi(Engine::Runtime& runtime, std::vector<UiItemView>& out)
{
    out.clear();
    // Read once, so the whole list is built for the same moment.
    const double time = runtime.GetTime().UnscaledTime;
    std::vector<Engine::UiDrawItem> items;
    for (const Engine::Canvas* canvas : Engine::SortedCanvases(runtime))
    {
        items.clear();
        Engine::CollectDrawItems(*canvas, items);
        for (const Engine::UiDrawItem& item : items)
        {
            // Past this check an item without an image must have a text, so the else branch below
            // can dereference TextRef.
            if (!item.ImageRef && !item.TextRef)
                continue;
            UiItemView v;
            v.Screen = item.Screen;
            v.Pivot = item.Pivot;
            v.Scale = item.Scale;
            v.RotationDegrees = item.RotationDegrees;
            v.Alpha = item.Alpha;
            if (const Engine::Image* image = item.ImageRef)
            {
                v.Image = {image->Color,        image->StateTint,      image->Sprite,
                           image->CornerRadius, image->PreserveAspect, image->ShadowColor,
                           image->ShadowOffset, image->ShadowBlur};
            }
            else
            {
                const Engine::Text& text = *item.TextRef;
                v.IsText = true;
                // The caret enters the view as a bool, not as a time, so blinking makes two views
                // differ only when it flips.
                v.Text = {text.Content,     text.FontSize,
                          text.Color,       text.Alignment,
                          text.Bold,        text.WrapWords,
                          text.LineSpacing, item.CaretOf != nullptr && CaretShown(time)};
            }
            out.push_back(std::move(v));
        }
    }
}

void CollectFrame(Engine::Runtime& runtime, int width, int height, FrameView& out)
{
    out.Width = width;
    out.Height = height;
    CollectScene(runtime, width, height, out.Scene);
    CollectUi(runtime, out.Ui);
}

} // namespace Render
