/*
 * Builds the widgets that help the player and wires them to the components that run them. Each
 * builder makes its rectangles, labels and buttons first, then stores pointers to them in a
 * component such as UIHint or UILevelList, which fills in the texts and reacts to clicks later.
 * Click handlers hold a handle to their component, or look up what they need at the click, so
 * nothing here has to outlive the setup. The board aids and the win result are complete on return,
 * while the level list starts as a bare panel whose card is built through its Build callback.
 */
#include "game/scenes/aids_interface.h"

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/interface_widgets.h"
#include "game/scenes/tutorial_hand_template.h"
#include "game/ui/layout/ui_fit_card.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/ui_hint.h"
#include "game/ui/ui_moves_counter.h"
#include "game/ui/ui_undo_button.h"
#include "game/ui/ui_win_result.h"

#include <string>

namespace Ostrin::Glidepot::Scenes
{

using namespace Engine;
using namespace Ostrin::Glidepot::UI;

namespace
{
void AddMovesCounter(GameObject& controls)
{
    // Top left in portrait, level with the settings button; sideways, under the level label there.
    RectTransform& group = UiFactory::CreateRect(controls, "Moves", {220.0f, 150.0f});
    // The first placement is the upright one and the second the sideways one; each gives anchor,
    // pivot and position, in that order.
    Orient(group, {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -70.0f}},
           {{0.0f, 1.0f}, {0.0f, 1.0f}, {48.0f, -300.0f}});
    Text& caption = Label(group.Object(), "MovesCaption", "MOVES", 40.0f, kCaption, true);
    Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {220.0f, 50.0f});
    Text& number = Label(group.Object(), "MovesNumber", "0", 84.0f, UiFactory::kInk, true);
    // The number starts 50 units down, where the 50-high caption ends, and its 100 units then fill
    // the group's height of 150 exactly.
    Place(number, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {220.0f, 100.0f});
    group.Object().AddComponent<UIMovesCounter>().Number = &number;
}

// Makes a round button near a lower corner of the controls with its caption below it, and leaves
// the click to the caller. The right-hand version mirrors the left one: anchor, pivot and margin
// all switch sides.
Button& BoardButton(GameObject& controls, const std::string& name, const std::string& caption,
                    const std::string& icon, bool right)
{
    const glm::vec2 corner{right ? 1.0f : 0.0f, 0.0f};
    const float x = right ? -48.0f : 48.0f;
    const auto placed = [&](Component& c, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
    {
        // One placement serves both upright and sideways; only the third, near-square one is
        // raised, by kNearSquareLift. Button and caption go through the same lambda, so they rise
        // together.
        const Placement p{corner, pivot, position, size};
        Orient(c, p, p, Placement{corner, pivot, position + glm::vec2(0.0f, kNearSquareLift), size});
    };
    Button& button =
        Clicking(UiFactory::CreateButton(controls, name, "", kGlass, {kRoundButton, kRoundButton}));
    placed(button, corner, {x, 360.0f}, {kRoundButton, kRoundButton});
    Icon(button.Object(), icon, UiFactory::kInk, 96.0f);
    Text& text = Label(controls, name + "Caption", caption, 36.0f, kCaption, true);
    // The caption hangs on the controls, not on the button, so its x is worked out from the
    // button's: the margin of 48 plus half the button's width, negated on the right. It spans 300
    // to 350 in height, which leaves 10 units below the button's edge at 360.
    placed(text, {0.5f, 0.0f}, {x + (right ? -kRoundButton : kRoundButton) * 0.5f, 300.0f}, {220.0f, 50.0f});
    return button;
}

void AddUndoButton(GameObject& controls)
{
    Button& button = BoardButton(controls, "Undo", "Undo", "icon_undo", false);
    auto& undo = button.Object().AddComponent<UIUndoButton>();
    undo.Button = &button;
    // The click handler keeps a handle instead of the pointer, so a click after the component is
    // gone does nothing.
    Handle<UIUndoButton> handle(&undo);
    button.OnClick.Add(
        [handle]
        {
            if (handle)
                handle->Undo();
        });
}

void AddHintButton(GameObject& controls, GameObject& root, UIDeadEndButton& deadEnd)
{
    Button& button = BoardButton(controls, "HintButton", "Hint", "icon_hint", true);
    // The hand's spot follows the hinted ball, placed after the safe area has framed the board.
    RectTransform& spot = UiFactory::CreateRect(root, "HintHand", {0.0f, 0.0f});
    spot.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& anchor = spot.Object().AddComponent<UIPlayerAnchor>();
    anchor.SetExecutionOrder(200);
    // Above the dead-end restart, which the hint offers at once from a dead end: upright between the Undo
    // and Hint buttons beside it, sideways in the left column under Undo, over two lines. Its spot is
    // always active, so the notice shows where the screen wants it from its first frame.
    RectTransform& noticeSpot = OrientedRect(
        controls, "HintNoticeSpot", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 370.0f}, {560.0f, 90.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, 160.0f}, {kColumnWidth, 120.0f}},
        Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {kColumnLeft, kAboveBanner + 122.0f}, {kColumnWidth, 110.0f}});
    Text& notice = Label(noticeSpot.Object(), "HintNotice", "", 36.0f, UiFactory::kInk, true);
    notice.WrapWords = true;
    // The label fills its spot and so takes over whichever rectangle the spot has for the current
    // orientation. The label can be switched off while the spot stays active.
    RectOf(notice).Stretch();
    Image& pill = notice.Object().AddComponent<Image>();
    pill.Color = kGlass;
    // Half of the upright height of 90, which makes the ends full half circles there; the taller
    // sideways forms keep a short straight edge.
    pill.CornerRadius = 45.0f;
    // The pill is only a backdrop: as a raycast target it would catch taps meant for what lies
    // behind it.
    pill.RaycastTarget = false;

    auto& hint = spot.Object().AddComponent<UIHint>();
    // The hint component moves nothing by itself without these links: the anchor places the hand,
    // and deadEnd is the restart button it offers when the board is stuck.
    hint.Anchor = &anchor;
    hint.HandTemplate = TutorialHandTemplate();
    hint.DeadEnd = &deadEnd;
    hint.Notice = &notice;
    Handle<UIHint> handle(&hint);
    button.OnClick.Add(
        [handle]
        {
            if (handle)
                handle->Ask();
        });
}
} // namespace

void AddBoardAids(GameObject& controls, GameObject& root, UIDeadEndButton& deadEnd)
{
    AddMovesCounter(controls);
    AddUndoButton(controls);
    AddHintButton(controls, root, deadEnd);
}

void AddWinResult(GameObject& cardObject)
{
    // The result: stars against the par, then the slides, the par and the best.
    auto& result = cardObject.AddComponent<UIWinResult>();
    RectTransform& stars = UiFactory::CreateRect(cardObject, "Stars", {420.0f, 130.0f});
    stars.Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -235.0f}, {420.0f, 130.0f});
    for (int i = 0; i < 3; ++i)
    {
        // The middle star stands a little higher and larger, as on a podium.
        const float size = i == 1 ? 130.0f : 110.0f;
        Image& icon = Icon(stars.Object(), "star", UiFactory::kTrack, size);
        // The index gives x positions of -135, 0 and 135. The middle star reaches 65 to each side
        // and an outer one begins at 80, so 15 units stay free between them.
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

    // Replay and Next have centres 370 units apart and are 330 wide, so a gap of 40 remains;
    // widening one means moving both.
    Button& replay = CardButton(cardObject, "Replay", "Replay", UiFactory::kTrack, UiFactory::kInk,
                                "icon_restart", {-185.0f, 160.0f}, {330.0f, 120.0f});
    replay.TargetGraphic->ShadowColor = glm::vec4(0.0f);
    // The level id is read at the click, not while the card is built, so one card serves every
    // level played.
    replay.OnClick.Add([] { UILevelList::PlayLevel(Gameplay::MapController::GetPlayedLevelId()); });
    Button& next = CardButton(cardObject, "Next", "Next", UiFactory::kAccent, UiFactory::kPaper, "icon_next",
                              {185.0f, 160.0f}, {330.0f, 120.0f});
    next.OnClick.Add(
        []
        {
            // The controller is looked up afresh on each click; without a live one the click is
            // ignored.
            if (auto* controller = Gameplay::PlayerController::Instance())
                controller->RestartGame();
        });
}

namespace
{
// The list's card, its cells and page buttons, built on the panel when the list first opens.
void BuildLevelCard(UILevelList& list)
{
    GameObject& panel = list.Object();
    Handle<UILevelList> listHandle(&list);
    auto close = [listHandle]
    {
        if (listHandle)
            listHandle->SetVisible(false);
    };
    // Upright five rows of four; sideways, where the height is short, two rows of ten, so that the card
    // shrinks less to fit and the cells and page buttons keep a finger's size.
    constexpr int kColumns = 4, kColumnsSideways = 10;
    // The pitch is the cell plus its gap: 25 units across, 55 down. Upright, four columns take 3 *
    // 205 + 180 = 795 of the card's 900; sideways, ten take 2025 of 2150. Check these sums, and
    // the room for the page buttons at the bottom, when changing any of the sizes.
    constexpr float kCell = 180.0f, kPitchX = 205.0f, kPitchY = 235.0f;
    const glm::vec2 cardSize{900.0f, 1530.0f}, cardSideways{2150.0f, 800.0f};
    GameObject& cardObject = ModalCard(panel, "Levels", cardSize, close);
    // The fit component is fetched from the panel, so this has to follow ModalCard. It needs the
    // same sideways size as the placement below, or the card would be scaled for a size it does
    // not have.
    panel.GetComponent<UIFitCard>()->SizeSideways = cardSideways;
    Orient(*cardObject.GetComponent<RectTransform>(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize},
           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSideways});
    // Turns a slot number into a position measured from the card's top centre, with each row
    // centred. Slot 5 with four columns is column 1, row 1, at (-102.5, -405); with ten columns it
    // is column 5, row 0, at (102.5, -170).
    auto cellAt = [](int i, int columns)
    {
        const int column = i % columns, row = i / columns;
        return glm::vec2{(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kPitchX,
                         -170.0f - static_cast<float>(row) * kPitchY};
    };

    // The loop makes slots for one page, not levels: i is a place on the page, and Choose receives
    // that place. The labels start empty for the list to fill.
    for (int i = 0; i < UILevelList::PerPage; ++i)
    {
        Button& button = Clicking(UiFactory::CreateButton(cardObject, "Level" + std::to_string(i + 1), "",
                                                          UiFactory::kPaper, {kCell, kCell}));
        button.TargetGraphic->CornerRadius = 36.0f;
        Orient(button, {{0.5f, 1.0f}, {0.5f, 1.0f}, cellAt(i, kColumns), {kCell, kCell}},
               {{0.5f, 1.0f}, {0.5f, 1.0f}, cellAt(i, kColumnsSideways)});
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
            // The stars are as wide as their spacing, so the three touch and take 138 of the
            // cell's 180 units. They end 68 units above the cell's bottom, just under the number,
            // which starts at 72.
            Place(star, {0.5f, 0.0f}, {0.5f, 0.0f}, {(static_cast<float>(s) - 1.0f) * 46.0f, 22.0f},
                  {46.0f, 46.0f});
            cell.Stars[static_cast<std::size_t>(s)] = &star;
        }
        // Appending keeps Cells[i] in step with the i passed to Choose, which holds only if the
        // card is built once, on an empty list.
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
        // Ink on the pale face: the factory's white caption hardly shows on it.
        button.Object().FindChild("Label")->GetComponent<Text>()->Color = UiFactory::kInk;
        button.TargetGraphic->ShadowColor = glm::vec4(0.0f);
        button.TargetGraphic->CornerRadius = 55.0f;
        Place(button, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 50.0f}, {150.0f, 110.0f});
        // The handle and delta are copied into the handler, because the click comes after this
        // function's locals are gone.
        button.OnClick.Add(
            [listHandle, delta]
            {
                if (listHandle)
                    listHandle->TurnPage(delta);
            });
        return button;
    };
    // The buttons' inner edges lie at 175 on either side and the page label reaches 150, so 25
    // units separate them.
    list.PreviousPage = &pageButton("PreviousPage", "<", -250.0f, -1);
    list.NextPage = &pageButton("NextPage", ">", 250.0f, 1);
    Text& page = Label(cardObject, "Page", "", 44.0f, UiFactory::kMutedInk, true);
    Place(page, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {300.0f, 110.0f});
    list.PageLabel = &page;
}
} // namespace

UILevelList& AddLevelList(GameObject& root)
{
    RectTransform& panelRect = UiFactory::CreateRect(root, "LevelList");
    panelRect.Stretch();
    // The list gets its colours now because it repaints cell faces, numbers and stars itself as
    // levels are reached; the builder only gives the cells their first colours.
    auto& list = panelRect.Object().AddComponent<UILevelList>();
    list.ReachedFace = UiFactory::kPaper;
    list.CurrentFace = UiFactory::kAccent;
    list.LockedFace = UiFactory::kTrack;
    list.ReachedInk = UiFactory::kInk;
    list.CurrentInk = UiFactory::kPaper;
    list.StarLit = kStar;
    list.StarUnlit = UiFactory::kTrack;
    list.Build = BuildLevelCard;
    return list;
}

} // namespace Ostrin::Glidepot::Scenes
