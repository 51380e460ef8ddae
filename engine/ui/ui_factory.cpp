/*
 * Builds each widget as scene objects under a given parent. Child creates an object with a sized
 * RectTransform, and the Create functions add images, texts and nested rectangles to it. In the
 * composite widgets the interactive component comes last, once the graphics it points at exist.
 * Child graphics give up RaycastTarget there, so the pointer lands on the image of the widget's
 * own object. Proportions such as radii, font sizes and insets are worked out once from the size
 * argument, so resizing a widget later does not update them.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine::UiFactory
{

namespace
{
// Adds the RectTransform before anything else, which is why the callers here dereference
// GetComponent<RectTransform>() without a null check. The new object goes into the parent's own
// scene.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec2 size)
{
    GameObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o.AddComponent<RectTransform>().SetSize(size);
    return o;
}
} // namespace

// Created without a parent, so the canvas stands at the root of the scene. Unlike the elements
// made through Child, its RectTransform is given no size here.
Canvas& CreateCanvas(Scene& scene, const std::string& name, glm::vec2 referenceResolution,
                     float matchWidthOrHeight, int sortingOrder)
{
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.SetScaleMode(Canvas::ScaleModes::ScaleWithScreenSize);
    c.SetReferenceResolution(referenceResolution);
    c.SetMatchWidthOrHeight(matchWidthOrHeight);
    c.SortingOrder = sortingOrder;
    return c;
}

RectTransform& CreateRect(GameObject& parent, const std::string& name, glm::vec2 size)
{
    return *Child(parent, name, size).GetComponent<RectTransform>();
}

RectTransform& CreateSafeArea(GameObject& canvas, const std::string& name)
{
    RectTransform& rect = CreateRect(canvas, name);
    rect.Stretch();
    rect.Object().AddComponent<SafeAreaFitter>();
    return rect;
}

Image& CreateImage(GameObject& parent, const std::string& name, glm::vec4 color, const std::string& sprite,
                   glm::vec2 size)
{
    Image& image = Child(parent, name, size).AddComponent<Image>();
    image.Color = color;
    image.Sprite = sprite;
    return image;
}

Text& CreateText(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                 glm::vec4 color, glm::vec2 size)
{
    Text& text = Child(parent, name, size).AddComponent<Text>();
    text.Content = content;
    text.FontSize = fontSize;
    text.Color = color;
    return text;
}

Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec4 color,
                     glm::vec2 size)
{
    GameObject& o = Child(parent, name, size);
    Image& face = o.AddComponent<Image>();
    face.Color = color;
    // Half the height rounds the ends into full semicircles: the default height of 120 gives a
    // radius of 60.
    face.CornerRadius = size.y * 0.5f;
    face.ShadowColor = kShadow;
    Button& button = o.AddComponent<Button>();
    button.TargetGraphic = &face;
    // An empty label creates no child at all, so code that looks up "Label" must expect to find
    // nothing.
    if (!label.empty())
    {
        Text& text = CreateText(o, "Label", label, size.y * 0.4f, kPaper);
        text.Bold = true;
        // Presses on the letters fall through to the face, which is the graphic the button drives.
        text.RaycastTarget = false;
        text.Object().GetComponent<RectTransform>()->Stretch();
    }
    return button;
}

// The height sets all the proportions. At the default 600 by 60 the knob is 60 across and the
// track 18 thick; the track is inset by 30 at each end and by 21 above and below. The knob's
// centre can then travel 540 units, and at either end the knob still lies inside the slider's
// rectangle.
Slider& CreateSlider(GameObject& parent, const std::string& name, float minValue, float maxValue,
                     bool wholeNumbers, glm::vec2 size)
{
    GameObject& o = Child(parent, name, size);
    const float knob = size.y;
    const float track = size.y * 0.3f;
    Image& trackImage = CreateImage(o, "Track", kTrack);
    trackImage.CornerRadius = track * 0.5f;
    trackImage.RaycastTarget = false;
    trackImage.Object().GetComponent<RectTransform>()->Stretch({knob * 0.5f, (size.y - track) * 0.5f},
                                                               {knob * 0.5f, (size.y - track) * 0.5f});
    // The slider's own image is an invisible catch area over its whole rectangle.
    Image& area = o.AddComponent<Image>();
    // Zero alpha hides the image, but its RaycastTarget is left on, so a press above or below the
    // thin track still reaches the slider.
    area.Color = glm::vec4(0.0f);

    // Uses the same insets as the track, so a full fill covers the track exactly. Change both
    // together.
    RectTransform& fillArea = CreateRect(o, "Fill Area");
    fillArea.Stretch({knob * 0.5f, (size.y - track) * 0.5f}, {knob * 0.5f, (size.y - track) * 0.5f});
    Image& fill = CreateImage(fillArea.Object(), "Fill", kAccent);
    fill.CornerRadius = track * 0.5f;
    fill.RaycastTarget = false;
    RectTransform& fillRect = *fill.Object().GetComponent<RectTransform>();
    fillRect.Stretch();

    // Inset only sideways, by half a knob, so that positions 0 and 1 across this area are the two
    // end positions of the knob's centre.
    RectTransform& slideArea = CreateRect(o, "Handle Slide Area");
    slideArea.Stretch({knob * 0.5f, 0.0f}, {knob * 0.5f, 0.0f});
    Image& handle = CreateImage(slideArea.Object(), "Handle", glm::vec4(1.0f), "", {knob, knob});
    handle.CornerRadius = knob * 0.5f;
    handle.ShadowColor = kShadow;
    handle.ShadowOffset = {0.0f, -3.0f};
    handle.ShadowBlur = 10.0f;
    handle.RaycastTarget = false;
    RectTransform& handleRect = *handle.Object().GetComponent<RectTransform>();
    // Both anchors share x = 0, so the width comes from the size delta alone, while y spans 0 to 1
    // and the height follows the slide area. The handle starts at the left end, matching the
    // minimum value set below.
    handleRect.SetAnchorMin({0.0f, 0.0f});
    handleRect.SetAnchorMax({0.0f, 1.0f});
    handleRect.SetSizeDelta({knob, 0.0f});

    Slider& slider = o.AddComponent<Slider>();
    slider.TargetGraphic = &handle;
    slider.MinValue = minValue;
    slider.MaxValue = maxValue;
    slider.WholeNumbers = wholeNumbers;
    slider.FillRect = &fillRect;
    slider.HandleRect = &handleRect;
    // Comes after the range, the whole-number flag and both rectangles, so the value is applied to
    // a fully configured slider. Nobody is notified of this starting value.
    slider.SetValueWithoutNotify(minValue);
    return slider;
}

Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 size)
{
    GameObject& o = Child(parent, name, size);
    // The whole row takes the pointer; the box is drawn by a child.
    Image& row = o.AddComponent<Image>();
    row.Color = glm::vec4(0.0f);
    // At the default height of 80 the box is 64 wide, the checkmark 51.2, and the label starts at
    // 83.2, which leaves a gap of 19.2 after the box.
    const float box = size.y * 0.8f;
    Image& boxImage = CreateImage(o, "Background", kTrack, "", {box, box});
    boxImage.CornerRadius = box * 0.25f;
    boxImage.RaycastTarget = false;
    // Pins the box to the middle of the row's left edge, so it stays there when the row is
    // stretched wider.
    boxImage.Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                                           {box, box});
    Image& check = CreateImage(boxImage.Object(), "Checkmark", kAccent, "check", {box * 0.8f, box * 0.8f});
    check.CornerRadius = 0.0f;
    check.RaycastTarget = false;
    if (!label.empty())
    {
        Text& text = CreateText(o, "Label", label, size.y * 0.45f, kInk);
        text.Alignment = TextAnchor::MiddleLeft;
        text.RaycastTarget = false;
        text.Object().GetComponent<RectTransform>()->Stretch({box * 1.3f, 0.0f}, {0.0f, 0.0f});
    }
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.TargetGraphic = &boxImage;
    toggle.Graphic = &check;
    // Needs both graphics assigned first; it brings the checkmark in line with the toggle's state
    // at creation.
    toggle.UpdateVisuals();
    return toggle;
}

InputField& CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholder,
                             glm::vec2 size)
{
    GameObject& o = Child(parent, name, size);
    Image& face = o.AddComponent<Image>();
    face.Color = glm::vec4(1.0f);
    face.CornerRadius = size.y * 0.2f;
    face.ShadowColor = glm::vec4(kShadow.r, kShadow.g, kShadow.b, kShadow.a * 0.6f);
    face.ShadowOffset = {0.0f, -2.0f};
    face.ShadowBlur = 8.0f;
    // The text and the placeholder share this inset, font size and alignment, so typed text begins
    // where the hint stood. A height of 100 gives 25 at the sides, 10 above and below, and a font
    // size of 45.
    const glm::vec2 inset{size.y * 0.25f, size.y * 0.1f};
    Text& text = CreateText(o, "Text", "", size.y * 0.45f, kInk);
    text.Alignment = TextAnchor::MiddleLeft;
    // Keeps long input on one line instead of breaking it at words.
    text.WrapWords = false;
    text.RaycastTarget = false;
    text.Object().GetComponent<RectTransform>()->Stretch(inset, inset);
    Text& hint = CreateText(o, "Placeholder", placeholder, size.y * 0.45f, kMutedInk);
    hint.Alignment = TextAnchor::MiddleLeft;
    hint.WrapWords = false;
    hint.RaycastTarget = false;
    hint.Object().GetComponent<RectTransform>()->Stretch(inset, inset);
    InputField& field = o.AddComponent<InputField>();
    field.TargetGraphic = &face;
    field.TextComponent = &text;
    field.Placeholder = &hint;
    // Runs once the text and the placeholder are both wired, so the field's first look comes from
    // its finished set of parts.
    field.UpdateVisuals();
    return field;
}

} // namespace Engine::UiFactory
