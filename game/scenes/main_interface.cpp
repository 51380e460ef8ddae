#include "game/scenes/main_interface.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_safe_area.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/tutorial_hand_template.h"
#include "game/ui/layout/ui_fit_text.h"
#include "game/ui/layout/ui_orientation_placement.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_back_key.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_level_id.h"
#include "game/ui/ui_level_list.h"
#include "game/ui/ui_level_transition.h"
#include "game/ui/ui_moves_counter.h"
#include "game/ui/ui_pack_complete.h"
#include "game/ui/ui_player_color.h"
#include "game/ui/ui_privacy_button.h"
#include "game/ui/ui_restart_button.h"
#include "game/ui/ui_save_notice.h"
#include "game/ui/ui_select_hint.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_show_animation.h"
#include "game/ui/ui_sound_button.h"
#include "game/ui/ui_undo_button.h"
#include "game/ui/ui_vibe_button.h"
#include "game/ui/ui_win_panel.h"
#include "game/ui/ui_win_result.h"

#include <functional>
#include <string>

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;
using namespace Ostrin::Glidepot::UI;

// The interface's own shades beside the house palette.
constexpr glm::vec4 kDim{0.10f, 0.12f, 0.18f, 0.45f};
constexpr glm::vec4 kWinDim{0.10f, 0.12f, 0.18f, 0.30f};
constexpr glm::vec4 kCardShadow{0.05f, 0.06f, 0.10f, 0.35f};
constexpr glm::vec4 kSwitchOff{0.66f, 0.69f, 0.75f, 1.0f};
constexpr glm::vec4 kGlass{1.0f, 1.0f, 1.0f, 0.92f};
// Lit stars; unlit ones take the track colour.
constexpr glm::vec4 kStar{0.98f, 0.74f, 0.18f, 1.0f};
// Dark enough for 4.5:1 on the pale horizon behind the top bar.
constexpr glm::vec4 kCaption{0.30f, 0.34f, 0.42f, 1.0f};
// The horizon colour of the main camera, for the veil that brings a level in.
constexpr glm::vec4 kHorizon{0.86f, 0.89f, 0.93f, 1.0f};

// Sizes in canvas units of the 1080 x 1920 reference screen.
constexpr float kRoundButton = 150.0f;
constexpr float kRowSpacing = 190.0f;

RectTransform& RectOf(Component& c)
{
    return *c.Object().GetComponent<RectTransform>();
}

// Every button of the interface answers a press with the click sound.
Button& Clicking(Button& button)
{
    button.OnClick.Add([] { AudioController::Play(SoundBank::Click); });
    return button;
}

void Place(Component& c, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    RectOf(c).Place(anchor, pivot, position, size);
}

Text& Label(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
            glm::vec4 color, bool bold)
{
    Text& text = UiFactory::CreateText(parent, name, content, fontSize, color);
    text.Bold = bold;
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

// A round icon button of the settings row with its caption underneath.
Button& RowButton(GameObject& card, const std::string& name, const std::string& caption, int column,
                  glm::vec4 face)
{
    const float x = (static_cast<float>(column) - 1.5f) * kRowSpacing;
    Button& button = Clicking(UiFactory::CreateButton(card, name, "", face, {kRoundButton, kRoundButton}));
    Place(button, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -170.0f}, {kRoundButton, kRoundButton});
    Text& text = Label(card, name + "Caption", caption, 34.0f, UiFactory::kMutedInk, false);
    Place(text, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -338.0f}, {kRowSpacing, 50.0f});
    return button;
}

RectTransform& AddLevelLabel(GameObject& root)
{
    // Centred over the board in portrait; in landscape the board takes the screen's middle from top to
    // bottom, so the label moves to the top-left corner, level with the settings button.
    RectTransform& group = UiFactory::CreateRect(root, "LevelLabel", {320.0f, 220.0f});
    auto& placement = group.Object().AddComponent<UIOrientationPlacement>();
    placement.Portrait = {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}};
    placement.Landscape = {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -50.0f}};
    GameObject& label = group.Object();

    Text& caption = Label(label, "LevelCaption", "LEVEL", 40.0f, kCaption, true);
    Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
    Text& number = Label(label, "LevelId", "", 120.0f, UiFactory::kInk, true);
    Place(number, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {320.0f, 140.0f});
    number.Object().AddComponent<UILevelID>().SetLevelIdText(&number);
    number.Object().AddComponent<UIFitText>().FontSize = 120.0f;
    // A short stroke in the first ball's colour under the number.
    Image& stroke = UiFactory::CreateImage(label, "LevelColor", UiFactory::kAccent, "", {84.0f, 14.0f});
    stroke.CornerRadius = 7.0f;
    stroke.RaycastTarget = false;
    Place(stroke, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -198.0f}, {84.0f, 14.0f});
    stroke.Object().AddComponent<UIPlayerColor>().PlayerId = 0;
    return group;
}

void AddTutorial(GameObject& root)
{
    RectTransform& spot = UiFactory::CreateRect(root, "Tutorial", {0.0f, 0.0f});
    spot.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& anchor = spot.Object().AddComponent<UIPlayerAnchor>();
    anchor.PlayerId = 0;
    // After the safe area has had the board framed for this frame's screen.
    anchor.SetExecutionOrder(200);
    spot.Object().AddComponent<TutorialSpawnerController>().TutorialHandTemplate = TutorialHandTemplate();
}

// A button of a card with a caption and, when given, an icon before it.
Button& CardButton(GameObject& card, const std::string& name, const std::string& caption, glm::vec4 face,
                   glm::vec4 ink, const std::string& icon, glm::vec2 position, glm::vec2 size)
{
    Button& button = Clicking(UiFactory::CreateButton(card, name, "", face, size));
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
    const float textWidth = size.x - textFrom - 24.0f;
    Text& text = Label(button.Object(), name + "Caption", caption, size.y * 0.4f, ink, true);
    Place(text, {0.0f, 0.5f}, {0.0f, 0.5f}, {textFrom, 0.0f}, {textWidth, size.y});
    return button;
}

void AddWinPanel(GameObject& root, UIPackComplete& packComplete)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "WinPanel");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& group = panel.AddComponent<CanvasGroup>();

    constexpr glm::vec2 kCard{800.0f, 780.0f};
    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kWinDim);
    RectOf(backdrop).Stretch();
    Image& card = Card(panel, kCard);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, kCard);
    GameObject& cardObject = card.Object();

    Image& badge = UiFactory::CreateImage(cardObject, "Badge", UiFactory::kAccent, "", {190, 190});
    badge.CornerRadius = 95.0f;
    badge.RaycastTarget = false;
    badge.ShadowColor = UiFactory::kShadow;
    Place(badge, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
    badge.Object().AddComponent<UIPlayerColor>().PlayerId = 0;
    Image& star = Icon(badge.Object(), "star", UiFactory::kPaper, 120.0f);
    Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {120.0f, 120.0f});

    Text& title = Label(cardObject, "Title", "Level complete", 76.0f, UiFactory::kInk, true);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -125.0f}, {740.0f, 100.0f});

    // The result: stars against the par, then the slides, the par and the best.
    auto& result = cardObject.AddComponent<UIWinResult>();
    RectTransform& stars = UiFactory::CreateRect(cardObject, "Stars", {420.0f, 130.0f});
    stars.Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -235.0f}, {420.0f, 130.0f});
    for (int i = 0; i < 3; ++i)
    {
        // The middle star stands a little higher and larger, as on a podium.
        const float size = i == 1 ? 130.0f : 110.0f;
        Image& icon = Icon(stars.Object(), "star", UiFactory::kTrack, size);
        Place(icon, {0.5f, 1.0f}, {0.5f, 1.0f},
              {(static_cast<float>(i) - 1.0f) * 135.0f, i == 1 ? 0.0f : -14.0f}, {size, size});
        result.Stars[static_cast<std::size_t>(i)] = &icon;
    }
    result.StarRow = &stars.Object();
    result.LitColor = kStar;
    result.UnlitColor = UiFactory::kTrack;
    Text& line = Label(cardObject, "Result", "", 44.0f, UiFactory::kInk, false);
    Place(line, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -385.0f}, {740.0f, 64.0f});
    result.Line = &line;

    Button& replay = CardButton(cardObject, "Replay", "Replay", UiFactory::kTrack, UiFactory::kInk,
                                "icon_restart", {-185.0f, 130.0f}, {330.0f, 120.0f});
    replay.TargetGraphic->ShadowColor = glm::vec4(0.0f);
    replay.OnClick.Add([] { UILevelList::PlayLevel(Gameplay::MapController::GetPlayedLevelId()); });
    Button& next = CardButton(cardObject, "Next", "Next", UiFactory::kAccent, UiFactory::kPaper, "icon_next",
                              {185.0f, 130.0f}, {330.0f, 120.0f});
    next.OnClick.Add(
        []
        {
            if (auto* controller = Gameplay::PlayerController::Instance())
                controller->RestartGame();
        });

    Text& hint = Label(cardObject, "Hint", "Tap anywhere to continue", 38.0f, UiFactory::kMutedInk, false);
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {740.0f, 56.0f});
    packComplete.Panel = &panel;
    packComplete.Title = &title;
    packComplete.Hint = &hint;

    auto& show = panel.AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &cardObject;
    panel.AddComponent<UIWinPanel>().SetTargetWinStatus(true);
}

UISettings& AddSettingsPanel(GameObject& root, Button*& levelsButton)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "SettingsPanel");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& settings = panel.AddComponent<UISettings>();
    Handle<UISettings> settingsHandle(&settings);
    auto close = [settingsHandle]
    {
        if (settingsHandle)
            settingsHandle->SetVisible(false);
    };

    // A touch beside the card closes the panel; the card itself is a sibling drawn above, so touches on
    // it never reach the backdrop's button.
    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kDim);
    RectOf(backdrop).Stretch();
    Button& backdropButton = Clicking(backdrop.Object().AddComponent<Button>());
    backdropButton.PressedColor = backdropButton.NormalColor;
    backdropButton.OnClick.Add(close);

    Image& card = Card(panel, {860.0f, 620.0f});
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 620.0f});
    GameObject& cardObject = card.Object();
    Text& title = Label(cardObject, "Title", "Settings", 64.0f, UiFactory::kInk, true);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -44.0f}, {600.0f, 90.0f});

    Button& closeButton =
        Clicking(UiFactory::CreateButton(cardObject, "Close", "", UiFactory::kTrack, {96, 96}));
    closeButton.TargetGraphic->ShadowColor = glm::vec4(0.0f);
    Place(closeButton, {1.0f, 1.0f}, {1.0f, 1.0f}, {-36.0f, -36.0f}, {96.0f, 96.0f});
    Icon(closeButton.Object(), "close", UiFactory::kInk, 52.0f);
    closeButton.OnClick.Add(close);

    Button& sound = RowButton(cardObject, "Sound", "Sound", 0, UiFactory::kAccent);
    Image& soundOn = Icon(sound.Object(), "icon_sound_on", UiFactory::kPaper, 96.0f);
    Image& soundOff = Icon(sound.Object(), "icon_sound_off", UiFactory::kPaper, 96.0f);
    soundOff.Object().SetActive(false);
    auto& soundButton = sound.Object().AddComponent<UISoundButton>();
    soundButton.SetWidgets(sound.TargetGraphic.Get(), &soundOn.Object(), &soundOff.Object(),
                           UiFactory::kAccent, kSwitchOff);
    Handle<UISoundButton> soundHandle(&soundButton);
    sound.OnClick.Add(
        [soundHandle]
        {
            if (soundHandle)
                soundHandle->ChangeSoundStatus();
        });

    Button& vibe = RowButton(cardObject, "Vibration", "Vibration", 1, UiFactory::kAccent);
    Image& vibeOn = Icon(vibe.Object(), "icon_vibe_on", UiFactory::kPaper, 96.0f);
    Image& vibeOff = Icon(vibe.Object(), "icon_vibe_off", UiFactory::kPaper, 96.0f);
    vibeOff.Object().SetActive(false);
    auto& vibeButton = vibe.Object().AddComponent<UIVibeButton>();
    vibeButton.SetWidgets(vibe.TargetGraphic.Get(), &vibeOn.Object(), &vibeOff.Object(), UiFactory::kAccent,
                          kSwitchOff);
    Handle<UIVibeButton> vibeHandle(&vibeButton);
    vibe.OnClick.Add(
        [vibeHandle]
        {
            if (vibeHandle)
                vibeHandle->ChangeVibeStatus();
        });

    Button& privacy = RowButton(cardObject, "Privacy", "Privacy", 2, UiFactory::kInk);
    Icon(privacy.Object(), "icon_privacy", UiFactory::kPaper, 96.0f);
    auto& privacyButton = privacy.Object().AddComponent<UIPrivacyButton>();
    Handle<UIPrivacyButton> privacyHandle(&privacyButton);
    privacy.OnClick.Add(
        [privacyHandle]
        {
            if (privacyHandle)
                privacyHandle->Open();
        });

    Button& restart = RowButton(cardObject, "Restart", "Restart", 3, UiFactory::kInk);
    Icon(restart.Object(), "icon_restart", UiFactory::kPaper, 96.0f);
    auto& restartButton = restart.Object().AddComponent<UIRestartButton>();
    Handle<UIRestartButton> restartHandle(&restartButton);
    restart.OnClick.Add(
        [restartHandle]
        {
            if (restartHandle)
                restartHandle->Restart();
        });

    // Under the switches, the way to every level reached so far.
    levelsButton = &CardButton(cardObject, "Levels", "Levels", UiFactory::kAccent, UiFactory::kPaper,
                               "icon_levels", {0.0f, 52.0f}, {520.0f, 120.0f});

    auto& group = panel.AddComponent<CanvasGroup>();
    auto& show = panel.AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &cardObject;
    show.Duration = 0.22f;
    show.StartScale = 0.92f;
    return settings;
}

UILevelList& AddLevelList(GameObject& root)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "LevelList");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& list = panel.AddComponent<UILevelList>();
    Handle<UILevelList> listHandle(&list);
    auto close = [listHandle]
    {
        if (listHandle)
            listHandle->SetVisible(false);
    };
    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kDim);
    RectOf(backdrop).Stretch();
    Button& backdropButton = Clicking(backdrop.Object().AddComponent<Button>());
    backdropButton.PressedColor = backdropButton.NormalColor;
    backdropButton.OnClick.Add(close);

    constexpr int kColumns = 4;
    constexpr float kCell = 180.0f, kPitchX = 205.0f, kPitchY = 235.0f;
    const glm::vec2 cardSize{900.0f, 1530.0f};
    Image& card = Card(panel, cardSize);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    GameObject& cardObject = card.Object();
    list.Card = &cardObject;
    list.CardSize = cardSize;
    Text& title = Label(cardObject, "Title", "Levels", 64.0f, UiFactory::kInk, true);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -44.0f}, {600.0f, 90.0f});
    Button& closeButton =
        Clicking(UiFactory::CreateButton(cardObject, "Close", "", UiFactory::kTrack, {96, 96}));
    closeButton.TargetGraphic->ShadowColor = glm::vec4(0.0f);
    Place(closeButton, {1.0f, 1.0f}, {1.0f, 1.0f}, {-36.0f, -36.0f}, {96.0f, 96.0f});
    Icon(closeButton.Object(), "close", UiFactory::kInk, 52.0f);
    closeButton.OnClick.Add(close);

    list.ReachedFace = UiFactory::kPaper;
    list.CurrentFace = UiFactory::kAccent;
    list.LockedFace = UiFactory::kTrack;
    list.ReachedInk = UiFactory::kInk;
    list.CurrentInk = UiFactory::kPaper;
    list.StarLit = kStar;
    list.StarUnlit = UiFactory::kTrack;
    for (int i = 0; i < UILevelList::PerPage; ++i)
    {
        const int column = i % kColumns, row = i / kColumns;
        const glm::vec2 at{(static_cast<float>(column) - 1.5f) * kPitchX,
                           -170.0f - static_cast<float>(row) * kPitchY};
        Button& button = Clicking(UiFactory::CreateButton(cardObject, "Level" + std::to_string(i + 1), "",
                                                          UiFactory::kPaper, {kCell, kCell}));
        button.TargetGraphic->CornerRadius = 36.0f;
        Place(button, {0.5f, 1.0f}, {0.5f, 1.0f}, at, {kCell, kCell});
        UILevelList::Cell cell;
        cell.Button = &button;
        Text& number = Label(button.Object(), "Number", "", 64.0f, UiFactory::kInk, true);
        Place(number, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f}, {kCell, 90.0f});
        cell.Number = &number;
        Image& lock = Icon(button.Object(), "icon_lock", UiFactory::kMutedInk, 90.0f);
        Place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f});
        cell.Lock = &lock;
        for (int s = 0; s < 3; ++s)
        {
            Image& star = Icon(button.Object(), "star", UiFactory::kTrack, 46.0f);
            Place(star, {0.5f, 0.0f}, {0.5f, 0.0f}, {(static_cast<float>(s) - 1.0f) * 46.0f, 22.0f},
                  {46.0f, 46.0f});
            cell.Stars[static_cast<std::size_t>(s)] = &star;
        }
        list.Cells.push_back(cell);
        button.OnClick.Add(
            [listHandle, i]
            {
                if (listHandle)
                    listHandle->Choose(i);
            });
    }

    // Turning the page, when the levels fill more than one.
    auto pageButton = [&](const char* name, const char* caption, float x, int delta) -> Button&
    {
        Button& button =
            Clicking(UiFactory::CreateButton(cardObject, name, caption, UiFactory::kTrack, {150, 110}));
        button.TargetGraphic->ShadowColor = glm::vec4(0.0f);
        button.TargetGraphic->CornerRadius = 55.0f;
        Place(button, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 50.0f}, {150.0f, 110.0f});
        button.OnClick.Add(
            [listHandle, delta]
            {
                if (listHandle)
                    listHandle->TurnPage(delta);
            });
        return button;
    };
    list.PreviousPage = &pageButton("PreviousPage", "<", -250.0f, -1);
    list.NextPage = &pageButton("NextPage", ">", 250.0f, 1);
    Text& page = Label(cardObject, "Page", "", 44.0f, UiFactory::kMutedInk, true);
    Place(page, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {300.0f, 110.0f});
    list.PageLabel = &page;
    return list;
}

// The aids on the board: the slides made, the undo and the hint buttons.
void AddMovesCounter(GameObject& controls)
{
    // Top left in portrait, level with the settings button; sideways, under the level label there.
    RectTransform& group = UiFactory::CreateRect(controls, "Moves", {220.0f, 190.0f});
    auto& placement = group.Object().AddComponent<UIOrientationPlacement>();
    placement.Portrait = {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -70.0f}};
    placement.Landscape = {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -300.0f}};
    Text& caption = Label(group.Object(), "MovesCaption", "MOVES", 40.0f, kCaption, true);
    Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {220.0f, 50.0f});
    Text& number = Label(group.Object(), "MovesNumber", "0", 84.0f, UiFactory::kInk, true);
    Place(number, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {220.0f, 100.0f});
    group.Object().AddComponent<UIMovesCounter>().Number = &number;
}

Button& BoardButton(GameObject& controls, const std::string& name, const std::string& caption,
                    const std::string& icon, bool right)
{
    const glm::vec2 corner{right ? 1.0f : 0.0f, 0.0f};
    const float x = right ? -48.0f : 48.0f;
    Button& button =
        Clicking(UiFactory::CreateButton(controls, name, "", kGlass, {kRoundButton, kRoundButton}));
    Place(button, corner, corner, {x, 360.0f}, {kRoundButton, kRoundButton});
    Icon(button.Object(), icon, UiFactory::kInk, 96.0f);
    Text& text = Label(controls, name + "Caption", caption, 36.0f, kCaption, true);
    Place(text, corner, {0.5f, 0.0f}, {x + (right ? -kRoundButton : kRoundButton) * 0.5f, 300.0f},
          {220.0f, 50.0f});
    return button;
}

void AddUndoButton(GameObject& controls)
{
    Button& button = BoardButton(controls, "Undo", "Undo", "icon_undo", false);
    auto& undo = button.Object().AddComponent<UIUndoButton>();
    undo.Button = &button;
    Handle<UIUndoButton> handle(&undo);
    button.OnClick.Add(
        [handle]
        {
            if (handle)
                handle->Undo();
        });
}

void AddSaveNotice(GameObject& root)
{
    Text& label = Label(root, "SaveNotice", "", 40.0f, UiFactory::kInk, true);
    Place(label, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f}, {1000.0f, 60.0f});
    label.Object().SetActive(false);
    root.AddComponent<UISaveNotice>().SetLabel(&label);
}

void AddSelectHint(GameObject& root)
{
    // Just above the banner's place, under the board, on a pale pill so that the floor's seams do not run
    // through its letters. On a landscape screen the board takes the middle down to the banner, so the
    // hint stands in the left column under the level label, over a few lines.
    Text& text = Label(root, "SelectHint", "Tap a ball to choose it, then swipe", 46.0f, kCaption, true);
    text.WrapWords = true;
    Place(text, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 190.0f}, {940.0f, 96.0f});
    Image& pill = text.Object().AddComponent<Image>();
    pill.Color = kGlass;
    pill.CornerRadius = 48.0f;
    pill.RaycastTarget = false;
    auto& placement = text.Object().AddComponent<UIOrientationPlacement>();
    placement.Portrait = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 190.0f}, {940.0f, 96.0f}};
    placement.Landscape = {{0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, -80.0f}, {360.0f, 250.0f}};
    root.AddComponent<UISelectHint>().Label = &text;
}

void AddDeadEndButton(GameObject& root)
{
    RectTransform& spot = UiFactory::CreateRect(root, "DeadEnd", {460.0f, 130.0f});
    spot.Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 220.0f}, {460.0f, 130.0f});
    auto& deadEnd = spot.Object().AddComponent<UIDeadEndButton>();

    RectTransform& shown = UiFactory::CreateRect(spot.Object(), "DeadEndButton");
    shown.Stretch();
    auto& group = shown.Object().AddComponent<CanvasGroup>();
    Button& button = Clicking(
        UiFactory::CreateButton(shown.Object(), "DeadEndRestart", "", UiFactory::kAccent, {460.0f, 130.0f}));
    button.TargetGraphic->CornerRadius = 65.0f;
    RectOf(button).Stretch();
    Image& icon = Icon(button.Object(), "icon_restart", UiFactory::kPaper, 80.0f);
    Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {80.0f, 80.0f});
    Text& caption = Label(button.Object(), "Caption", "Try again", 50.0f, UiFactory::kPaper, true);
    Place(caption, {0.0f, 0.5f}, {0.0f, 0.5f}, {140.0f, 0.0f}, {290.0f, 80.0f});
    auto& show = shown.Object().AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &button.Object();
    deadEnd.Button = &shown.Object();
    // The same restart as the settings panel's.
    Handle<UIRestartButton> restart(&button.Object().AddComponent<UIRestartButton>());
    button.OnClick.Add(
        [restart]
        {
            if (restart)
                restart->Restart();
        });
}

void AddTransitionVeil(GameObject& root)
{
    Image& veil = UiFactory::CreateImage(root, "TransitionVeil", kHorizon);
    veil.RaycastTarget = false;
    RectOf(veil).Stretch();
    root.AddComponent<UILevelTransition>().Veil = &veil;
}

Button& AddSettingsButton(GameObject& root)
{
    Button& button = Clicking(UiFactory::CreateButton(root, "SettingsButton", "", kGlass, {132, 132}));
    Place(button, {1.0f, 1.0f}, {1.0f, 1.0f}, {-48.0f, -60.0f}, {132.0f, 132.0f});
    Icon(button.Object(), "icon_settings", UiFactory::kInk, 88.0f);
    return button;
}
} // namespace

void AddMainInterface(Scene& scene)
{
    Canvas& canvas = UiFactory::CreateCanvas(scene, "Interface");
    GameObject& root = canvas.Object();

    // Drawn in this order: the hand under the panels, the settings panel above everything. The controls
    // stand in the screen's safe area, clear of a notch and a home indicator; backdrops cover it all.
    GameObject& controls = UiFactory::CreateSafeArea(root).Object();
    RectTransform& levelLabel = AddLevelLabel(controls);
    Button& settingsButton = AddSettingsButton(controls);
    auto& safeArea = root.AddComponent<Gameplay::CameraSafeArea>();
    safeArea.TopBar = {&levelLabel, &RectOf(settingsButton)};
    // After the orientation placements have moved the bar for this frame's screen.
    safeArea.SetExecutionOrder(100);
    AddSelectHint(controls);
    AddDeadEndButton(controls);
    AddMovesCounter(controls);
    AddUndoButton(controls);
    AddTutorial(root);
    AddWinPanel(root, root.AddComponent<UIPackComplete>());
    Button* levelsButton = nullptr;
    UISettings& settings = AddSettingsPanel(root, levelsButton);
    UILevelList& levels = AddLevelList(root);
    AddSaveNotice(root);
    AddTransitionVeil(root);

    Handle<UISettings> settingsHandle(&settings);
    settingsButton.OnClick.Add(
        [settingsHandle]
        {
            if (settingsHandle)
                settingsHandle->ChangeVisible();
        });
    Handle<UILevelList> levelsHandle(&levels);
    levelsButton->OnClick.Add(
        [settingsHandle, levelsHandle]
        {
            if (settingsHandle)
                settingsHandle->SetVisible(false);
            if (levelsHandle)
                levelsHandle->SetVisible(true);
        });
    auto& back = root.AddComponent<UIBackKey>();
    back.Settings = &settings;
    back.Levels = &levels;
}

} // namespace Ostrin::Glidepot::Scenes
