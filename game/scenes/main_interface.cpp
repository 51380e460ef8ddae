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
#include "game/scenes/tutorial_hand_template.h"
#include "game/ui/layout/ui_fit_text.h"
#include "game/ui/layout/ui_orientation_placement.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_back_key.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_level_id.h"
#include "game/ui/ui_level_transition.h"
#include "game/ui/ui_pack_complete.h"
#include "game/ui/ui_player_color.h"
#include "game/ui/ui_privacy_button.h"
#include "game/ui/ui_restart_button.h"
#include "game/ui/ui_save_notice.h"
#include "game/ui/ui_select_hint.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_show_animation.h"
#include "game/ui/ui_sound_button.h"
#include "game/ui/ui_vibe_button.h"
#include "game/ui/ui_win_panel.h"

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

void AddWinPanel(GameObject& root, UIPackComplete& packComplete)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "WinPanel");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& group = panel.AddComponent<CanvasGroup>();

    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kWinDim);
    RectOf(backdrop).Stretch();
    Image& card = Card(panel, {760.0f, 420.0f});
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 420.0f});

    Image& badge = UiFactory::CreateImage(card.Object(), "Badge", UiFactory::kAccent, "", {190, 190});
    badge.CornerRadius = 95.0f;
    badge.RaycastTarget = false;
    badge.ShadowColor = UiFactory::kShadow;
    Place(badge, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
    badge.Object().AddComponent<UIPlayerColor>().PlayerId = 0;
    Image& star = Icon(badge.Object(), "star", UiFactory::kPaper, 120.0f);
    Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {120.0f, 120.0f});

    Text& title = Label(card.Object(), "Title", "Level complete", 76.0f, UiFactory::kInk, true);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -140.0f}, {700.0f, 100.0f});
    Text& hint = Label(card.Object(), "Hint", "Tap anywhere to continue", 42.0f, UiFactory::kMutedInk, false);
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 64.0f}, {700.0f, 60.0f});
    packComplete.Panel = &panel;
    packComplete.Title = &title;
    packComplete.Hint = &hint;

    auto& show = panel.AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &card.Object();
    panel.AddComponent<UIWinPanel>().SetTargetWinStatus(true);
}

UISettings& AddSettingsPanel(GameObject& root)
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

    Image& card = Card(panel, {860.0f, 460.0f});
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 460.0f});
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

    auto& group = panel.AddComponent<CanvasGroup>();
    auto& show = panel.AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &cardObject;
    show.Duration = 0.22f;
    show.StartScale = 0.92f;
    return settings;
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
    // Just above the banner's place, under the board.
    Text& text = Label(root, "SelectHint", "Tap a ball to choose it, then swipe", 46.0f, kCaption, true);
    Place(text, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 200.0f}, {1000.0f, 70.0f});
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
    AddTutorial(root);
    AddWinPanel(root, root.AddComponent<UIPackComplete>());
    UISettings& settings = AddSettingsPanel(root);
    AddSaveNotice(root);
    AddTransitionVeil(root);

    Handle<UISettings> settingsHandle(&settings);
    settingsButton.OnClick.Add(
        [settingsHandle]
        {
            if (settingsHandle)
                settingsHandle->ChangeVisible();
        });
    root.AddComponent<UIBackKey>().Settings = &settings;
}

} // namespace Ostrin::Glidepot::Scenes
