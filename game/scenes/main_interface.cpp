/*
 * Builds the widget tree of the in-game canvas in code and wires its parts together. Helpers each
 * create one piece under a given parent and return the component that the caller still has to
 * connect; AddMainInterface calls them in drawing order and then joins the pieces that need each
 * other. Controls hang under a safe-area object, while panels, the save notice and the veil hang
 * directly under the canvas root. Click callbacks hold handles and test them before use, so a
 * click on a missing target does nothing. Object names matter, because some pieces are found again
 * by name.
 */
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
#include "game/gameplay/camera_safe_area.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/aids_interface.h"
#include "game/scenes/interface_widgets.h"
#include "game/scenes/tutorial_hand_template.h"
#include "game/ui/layout/ui_fit_text.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_back_key.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_level_id.h"
#include "game/ui/ui_level_list.h"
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

// A round icon button of the settings row with its caption underneath.
Button& RowButton(GameObject& card, const std::string& name, const std::string& caption, int column,
                  glm::vec4 face)
{
    // Centres four columns, 0 to 3, on the card: with a spacing of 190 they stand at -285, -95, 95
    // and 285. A fifth button would need a different middle than 1.5.
    const float x = (static_cast<float>(column) - 1.5f) * kRowSpacing;
    Button& button = Clicking(UiFactory::CreateButton(card, name, "", face, {kRoundButton, kRoundButton}));
    // The button hangs from the card's top edge and covers 170 to 320 units below it.
    Place(button, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -170.0f}, {kRoundButton, kRoundButton});
    Text& text = Label(card, name + "Caption", caption, 34.0f, UiFactory::kMutedInk, false);
    // Starts 18 units under the button and is as wide as one column, so captions of neighbouring
    // buttons meet but do not overlap.
    Place(text, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -338.0f}, {kRowSpacing, 50.0f});
    return button;
}

// Returns the whole group rather than the number, because the camera's safe area needs the
// rectangle of everything in the label. The group's height of 220 holds the caption (0 to 50), the
// number (50 to 190) and the stroke (198 to 212); if one of them grows, the group has to grow with
// it.
RectTransform& AddLevelLabel(GameObject& root)
{
    // Centred over the board in portrait; in landscape the board takes the screen's middle from top to
    // bottom, so the label moves to the top-left corner, level with the settings button.
    RectTransform& group = UiFactory::CreateRect(root, "LevelLabel", {320.0f, 220.0f});
    Orient(group, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}},
           {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -50.0f}});
    GameObject& label = group.Object();

    Text& caption = Label(label, "LevelCaption", "LEVEL", 40.0f, kCaption, true);
    Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {320.0f, 50.0f});
    Text& number = Label(label, "LevelId", "", 120.0f, UiFactory::kInk, true);
    Place(number, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {320.0f, 140.0f});
    // The number is created with empty text; this component is given the text to write the level
    // into.
    number.Object().AddComponent<UILevelID>().SetLevelIdText(&number);
    number.Object().AddComponent<UIFitText>().FontSize = 120.0f;
    // A short stroke in the first ball's colour under the number.
    Image& stroke = UiFactory::CreateImage(label, "LevelColor", UiFactory::kAccent, "", {84.0f, 14.0f});
    // Half of the stroke's height of 14, which rounds its ends fully.
    stroke.CornerRadius = 7.0f;
    stroke.RaycastTarget = false;
    Place(stroke, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -198.0f}, {84.0f, 14.0f});
    stroke.Object().AddComponent<UIPlayerColor>().PlayerId = 0;
    return group;
}

// Puts the tutorial hand's spawner on an element of no size that follows the first ball. The
// anchor runs at order 200 because the safe area runs at 100: an earlier turn would place the hand
// by a framing that is about to change.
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

// The pack-complete component lives on the root, outside this panel, and only receives pointers to
// the panel, title and hint. It therefore has to exist before this call.
void AddWinPanel(GameObject& root, UIPackComplete& packComplete)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "WinPanel");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& group = panel.AddComponent<CanvasGroup>();

    constexpr glm::vec2 kCard{800.0f, 780.0f};
    // Unlike the backdrop of a ModalCard, this one is a plain image with no button, so it closes
    // nothing by itself.
    Image& backdrop = UiFactory::CreateImage(panel, "Backdrop", kWinDim);
    RectOf(backdrop).Stretch();
    // The badge stands half out of the card's top.
    Image& card = Card(FitFrame(panel, kCard + glm::vec2(0.0f, 190.0f)), kCard);
    // The frame asks for 780 + 190 = 970 units, 485 each way from its middle. Lowered by 40, the
    // card runs from 350 down to -430, and the badge reaches up to 350 + 95 = 445, so both stay
    // inside. Keep the three numbers in step when the card or badge changes size.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, kCard);
    GameObject& cardObject = card.Object();

    Image& badge = UiFactory::CreateImage(cardObject, "Badge", UiFactory::kAccent, "", {190, 190});
    // Half of 190, which makes the square image a circle.
    badge.CornerRadius = 95.0f;
    badge.RaycastTarget = false;
    badge.ShadowColor = UiFactory::kShadow;
    // The pivot is the badge's own centre while the anchor is the card's top edge, which leaves 95
    // units above the edge and 95 below.
    Place(badge, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
    badge.Object().AddComponent<UIPlayerColor>().PlayerId = 0;
    Image& star = Icon(badge.Object(), "star", UiFactory::kPaper, 120.0f);
    Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {120.0f, 120.0f});

    Text& title = Label(cardObject, "Title", "Level complete", 76.0f, UiFactory::kInk, true);
    // Begins 125 units down, 30 below the badge's lower end.
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -125.0f}, {740.0f, 100.0f});
    AddWinResult(cardObject);

    Text& hint = Label(cardObject, "Hint", "Tap anywhere to continue", 38.0f, UiFactory::kMutedInk, false);
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {740.0f, 100.0f});
    packComplete.Panel = &panel;
    packComplete.Title = &title;
    packComplete.Hint = &hint;

    auto& show = panel.AddComponent<UIShowAnimation>();
    show.Group = &group;
    show.Card = &cardObject;
    panel.AddComponent<UIWinPanel>().SetTargetWinStatus(true);
}

// Hands the Levels button back through levelsButton instead of wiring it here, since the level
// list it opens is built later. The caller's pointer is set only once this function has run.
UISettings& AddSettingsPanel(GameObject& root, Button*& levelsButton)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "SettingsPanel");
    panelRect.Stretch();
    GameObject& panel = panelRect.Object();
    auto& settings = panel.AddComponent<UISettings>();
    // The close callback is stored in the card's widgets, so it keeps a handle that can be tested
    // instead of a bare reference.
    Handle<UISettings> settingsHandle(&settings);
    auto close = [settingsHandle]
    {
        if (settingsHandle)
            settingsHandle->SetVisible(false);
    };

    GameObject& cardObject = ModalCard(panel, "Settings", {860.0f, 620.0f}, close);

    Button& sound = RowButton(cardObject, "Sound", "Sound", 0, UiFactory::kAccent);
    Image& soundOn = Icon(sound.Object(), "icon_sound_on", UiFactory::kPaper, 96.0f);
    Image& soundOff = Icon(sound.Object(), "icon_sound_off", UiFactory::kPaper, 96.0f);
    // Both icons stand in the same place on the button, so one of them starts hidden.
    soundOff.Object().SetActive(false);
    auto& soundButton = sound.Object().AddComponent<UISoundButton>();
    // Passes the button's face, the two icons and the face colours for on and off, so the switch
    // can show its state without searching for its parts.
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
    // Same arrangement as the sound switch: face, on icon, off icon, then the two colours in that
    // order.
    vibeButton.SetWidgets(vibe.TargetGraphic.Get(), &vibeOn.Object(), &vibeOff.Object(), UiFactory::kAccent,
                          kSwitchOff);
    Handle<UIVibeButton> vibeHandle(&vibeButton);
    vibe.OnClick.Add(
        [vibeHandle]
        {
            if (vibeHandle)
                vibeHandle->ChangeVibeStatus();
        });

    // Privacy and Restart are single actions, not switches: they have one icon, an ink face and no
    // off state to be told about.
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
    // The group is on the panel and so takes in the backdrop too, while Card names the card alone.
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
    // The component goes on the root and not on the label, which starts inactive.
    root.AddComponent<UISaveNotice>().SetLabel(&label);
}

UISelectHint& AddSelectHint(GameObject& root)
{
    // Just above the banner's place, under the board, on a pale pill so that the floor's seams do not run
    // through its letters. On a landscape screen the board takes the middle down to the banner, so the
    // hint stands at the foot of the left column under Undo, over a few lines, where the dead-end restart
    // would stand.
    Text& text = Label(root, "SelectHint", "Tap a ball to choose it, then swipe", 46.0f, kCaption, true);
    text.WrapWords = true;
    // Upright the pill covers 190 to 286 units from the bottom, above the save notice, which ends
    // at 140.
    Orient(text, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 190.0f}, {940.0f, 96.0f}},
           {{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, 24.0f}, {kColumnWidth, 250.0f}},
           Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, kAboveBanner}, {kColumnWidth, 232.0f}});
    Image& pill = text.Object().AddComponent<Image>();
    pill.Color = kGlass;
    // Half of the upright height of 96, giving round ends there; in the taller sideways boxes it
    // only rounds the corners.
    pill.CornerRadius = 48.0f;
    pill.RaycastTarget = false;
    auto& hint = root.AddComponent<UISelectHint>();
    hint.Label = &text;
    return hint;
}

UIDeadEndButton& AddDeadEndButton(GameObject& root)
{
    // Upright, under the board in the middle. Sideways the board takes the middle down to the banner, so
    // the restart stands at the foot of the left column, under Undo, with the hint's notice above it;
    // the column is narrower, so the caption shrinks to fit (the button fades in, after its layout).
    RectTransform& spot = OrientedRect(
        root, "DeadEnd", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 220.0f}, {460.0f, 130.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, 24.0f}, {kColumnWidth, 120.0f}},
        Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, kAboveBanner}, {kColumnWidth, 110.0f}});
    // Three levels are nested here: this outer rectangle carries the placement and the controller,
    // the inner one carries the fade group and is what the controller gets as its Button, and the
    // real button fills that. The inner one can be shown or hidden without touching the
    // controller's own object.
    auto& deadEnd = spot.Object().AddComponent<UIDeadEndButton>();

    RectTransform& shown = UiFactory::CreateRect(spot.Object(), "DeadEndButton");
    shown.Stretch();
    auto& group = shown.Object().AddComponent<CanvasGroup>();
    Button& button = Clicking(
        UiFactory::CreateButton(shown.Object(), "DeadEndRestart", "", UiFactory::kAccent, {460.0f, 130.0f}));
    button.TargetGraphic->CornerRadius = 65.0f;
    RectOf(button).Stretch();
    Image& icon = Icon(button.Object(), "icon_restart", UiFactory::kPaper, 80.0f);
    Orient(icon, {{0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}},
           {{0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {72.0f, 72.0f}});
    Text& caption = Label(button.Object(), "Caption", "Try again", 50.0f, UiFactory::kPaper, true);
    // Upright the icon covers 40 to 120 and the caption 140 to 430 of 460 units. Sideways the icon
    // covers 24 to 96 and the caption 104 to 324 of the column's 340, so changing one offset means
    // checking the other.
    Orient(caption, {{0.0f, 0.5f}, {0.0f, 0.5f}, {140.0f, 0.0f}, {290.0f, 80.0f}},
           {{0.0f, 0.5f}, {0.0f, 0.5f}, {104.0f, 0.0f}, {kColumnWidth - 120.0f, 80.0f}});
    caption.Object().AddComponent<UIFitText>().FontSize = 50.0f;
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
    return deadEnd;
}

void AddTransitionVeil(GameObject& root)
{
    Image& veil = UiFactory::CreateImage(root, "TransitionVeil", kHorizon);
    // The veil covers the whole canvas, so it must not take the touches meant for what lies under
    // it.
    veil.RaycastTarget = false;
    RectOf(veil).Stretch();
    // kHorizon repeats the background colour set in BuildMainScene; change both together, or the
    // veil will no longer match the horizon.
    root.AddComponent<UILevelTransition>().Veil = &veil;
}

Button& AddSettingsButton(GameObject& root)
{
    Button& button = Clicking(UiFactory::CreateButton(root, "SettingsButton", "", kGlass, {132, 132}));
    // Anchor and pivot are both the top right corner, so negative offsets move the button inwards.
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
    UISelectHint& selectHint = AddSelectHint(controls);
    UIDeadEndButton& deadEnd = AddDeadEndButton(controls);
    // The hint and the restart overlap in all three layouts, for instance 190 to 286 against 220
    // to 350 upright, so the hint is given the button it shares its place with.
    selectHint.DeadEnd = &deadEnd;
    AddTutorial(root);
    AddBoardAids(controls, root, deadEnd);
    // These lookups come after AddBoardAids, which creates the three objects under controls. The
    // names must match exactly and the objects must exist, since each result is used at once. This
    // assignment replaces the whole list, and AddPlayReturn appends its own button to it
    // afterwards.
    safeArea.Ends = {controls.FindChild("Undo")->GetComponent<RectTransform>(),
                     controls.FindChild("HintButton")->GetComponent<RectTransform>(),
                     controls.FindChild("HintNoticeSpot")->GetComponent<RectTransform>()};
    AddWinPanel(root, root.AddComponent<UIPackComplete>());
    // Filled in by AddSettingsPanel on the next line and used only after that.
    Button* levelsButton = nullptr;
    UISettings& settings = AddSettingsPanel(root, levelsButton);
    UILevelList& levels = AddLevelList(root);
    AddSaveNotice(root);
    AddTransitionVeil(root);

    Handle<UISettings> settingsHandle(&settings);
    // Toggles the panel, so the same button opens and closes it.
    settingsButton.OnClick.Add(
        [settingsHandle]
        {
            if (settingsHandle)
                settingsHandle->ChangeVisible();
        });
    Handle<UILevelList> levelsHandle(&levels);
    // Closes the settings before opening the list, so the two panels are not left open on top of
    // each other. This can be wired only here, where both exist.
    levelsButton->OnClick.Add(
        [settingsHandle, levelsHandle]
        {
            if (settingsHandle)
                settingsHandle->SetVisible(false);
            if (levelsHandle)
                levelsHandle->SetVisible(true);
        });
    // Gets both panels, so it is added after they are built. AddPlayReturn later finds this
    // component in the scene and sets its Back action.
    auto& back = root.AddComponent<UIBackKey>();
    back.Settings = &settings;
    back.Levels = &levels;
}

} // namespace Ostrin::Glidepot::Scenes
