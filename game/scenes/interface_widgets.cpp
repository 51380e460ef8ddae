/*
 * Builds the interface's shared pieces, from single labels and icons up to a whole modal card. The
 * small helpers create an element through UiFactory and set its look, while Place and Orient give
 * it its position. CardButton and ModalCard are put together from these, and Clicking adds the
 * click sound to their buttons. The functions return references to what they made, so that a
 * caller can go on adjusting it or fill it with content.
 */
#include "game/scenes/interface_widgets.h"

#include "engine/ui/ui_factory.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/ui/layout/ui_fit_card.h"

namespace Ostrin::Glidepot::Scenes
{

using namespace Engine;

RectTransform& RectOf(Component& c)
{
    return *c.Object().GetComponent<RectTransform>();
}

Button& Clicking(Button& button)
{
    // Adds a listener beside the button's own action, so wrapping the same button twice would play
    // the sound twice.
    button.OnClick.Add([] { AudioController::Play(SoundBank::Click); });
    return button;
}

void Place(Component& c, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    RectOf(c).Place(anchor, pivot, position, size);
}

UI::UIOrientationPlacement& Orient(Component& c, const Placement& portrait, const Placement& landscape,
                                   const std::optional<Placement>& nearSquare)
{
    RectTransform& rect = RectOf(c);
    // Places the rect for portrait at once. A portrait size of (0, 0) keeps the size the rect
    // already has, while SetPlacements below still receives the zero.
    rect.Place(portrait.Anchor, portrait.Pivot, portrait.Position,
               portrait.Size != glm::vec2(0.0f) ? portrait.Size : rect.SizeDelta());
    auto& placement = c.Object().AddComponent<UI::UIOrientationPlacement>();
    placement.SetPlacements(portrait, landscape, nearSquare);
    return placement;
}

RectTransform& OrientedRect(GameObject& parent, const std::string& name, const Placement& portrait,
                            const Placement& landscape, const std::optional<Placement>& nearSquare)
{
    RectTransform& rect = UiFactory::CreateRect(parent, name, portrait.Size);
    Orient(rect, portrait, landscape, nearSquare);
    return rect;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
            glm::vec4 color, bool bold)
{
    Text& text = UiFactory::CreateText(parent, name, content, fontSize, color);
    text.Bold = bold;
    // Text takes no presses itself, so a caption leaves them to the button under it.
    text.RaycastTarget = false;
    text.WrapWords = false;
    return text;
}

Image& Icon(GameObject& parent, const std::string& sprite, glm::vec4 color, float size)
{
    Image& icon = UiFactory::CreateImage(parent, sprite, color, sprite, {size, size});
    icon.RaycastTarget = false;
    icon.PreserveAspect = true;
    return icon;
}

Image& Card(GameObject& parent, glm::vec2 size)
{
    Image& card = UiFactory::CreateImage(parent, "Card", UiFactory::kPaper, "", size);
    card.CornerRadius = 48.0f;
    card.ShadowColor = kCardShadow;
    card.ShadowOffset = {0.0f, -16.0f};
    card.ShadowBlur = 48.0f;
    return card;
}

// The position runs from the middle of the card's bottom edge to the middle of the button's, so a
// positive y lifts the button into the card.
Button& CardButton(GameObject& card, const std::string& name, const std::string& caption, glm::vec4 face,
                   glm::vec4 ink, const std::string& icon, glm::vec2 position, glm::vec2 size)
{
    Button& button = Clicking(UiFactory::CreateButton(card, name, "", face, size));
    // Half the height as radius makes the ends full half circles.
    button.TargetGraphic->CornerRadius = size.y * 0.5f;
    Place(button, {0.5f, 0.0f}, {0.5f, 0.0f}, position, size);
    // The icon at the left end, the caption centred in the rest.
    const float iconSize = size.y * 0.5f;
    float textFrom = 24.0f;
    if (!icon.empty())
    {
        Image& image = Icon(button.Object(), icon, ink, iconSize);
        Place(image, {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, 0.0f}, {iconSize, iconSize});
        textFrom = 36.0f + iconSize + 8.0f;
    }
    // For a 400 x 100 button with an icon, the icon is 50 wide, the text starts at 36 + 50 + 8 =
    // 94 and gets 400 - 94 - 24 = 282. Without an icon it starts at 24 and gets 352.
    const float textWidth = size.x - textFrom - 24.0f;
    Text& text = Label(button.Object(), name + "Caption", caption, size.y * 0.4f, ink, true);
    Place(text, {0.0f, 0.5f}, {0.0f, 0.5f}, {textFrom, 0.0f}, {textWidth, size.y});
    return button;
}

// The frame stretches over the panel, and the UIFitCard on the panel is told the card's size to
// fit it by. Content belongs in the returned frame, not directly in the panel.
GameObject& FitFrame(GameObject& panel, glm::vec2 size)
{
    RectTransform& frame = UiFactory::CreateRect(panel, "CardFit");
    frame.Stretch();
    auto& fit = panel.AddComponent<UI::UIFitCard>();
    fit.Frame = &frame.Object();
    fit.Size = size;
    return frame.Object();
}

GameObject& ModalCard(GameObject& panel, const std::string& title, glm::vec2 size,
                      const std::function<void()>& close)
{
    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kDim);
    RectOf(backdrop).Stretch();
    Button& backdropButton = Clicking(backdrop.Object().AddComponent<Button>());
    // The backdrop is a button only to catch presses, so it keeps its colour when pressed.
    backdropButton.PressedColor = backdropButton.NormalColor;
    backdropButton.OnClick.Add(close);

    // The card goes inside the fitting frame, while the backdrop stays outside it and covers the
    // whole panel.
    Image& card = Card(FitFrame(panel, size), size);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    GameObject& cardObject = card.Object();
    Text& titleText = Label(cardObject, "Title", title, 64.0f, UiFactory::kInk, true);
    Place(titleText, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -44.0f}, {600.0f, 90.0f});

    Button& closeButton =
        Clicking(UiFactory::CreateButton(cardObject, "Close", "", UiFactory::kTrack, {96, 96}));
    closeButton.TargetGraphic->ShadowColor = glm::vec4(0.0f);
    Place(closeButton, {1.0f, 1.0f}, {1.0f, 1.0f}, {-36.0f, -36.0f}, {96.0f, 96.0f});
    Icon(closeButton.Object(), "close", UiFactory::kInk, 52.0f);
    // The same close action as the backdrop's, so it should not depend on which of the two was
    // pressed.
    closeButton.OnClick.Add(close);
    return cardObject;
}

} // namespace Ostrin::Glidepot::Scenes
