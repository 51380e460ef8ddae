// The player's aids in the whole "Main" scene, used through their buttons: the undo button and the moves
// shown, the win panel's result and its Replay and Next buttons, and the level list reached from the
// settings panel, which replays reached levels without moving the progress back and keeps the rest locked;
// sideways, the cards stand clear of the banner.
#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/ui/ui_level_list.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/ascii_level.h"
#include "tests/support/screen_layout.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::Gameplay::PlayerController;
using namespace Ostrin::Glidepot::UI;

namespace
{
// One ball, its target two cells up: W wins at once, D and A slide along the bottom row first.
const std::string kLevel =
    Ostrin::Glidepot::Creator::LevelSerializer::ToText(TestSupport::AsciiLevel({"A..", "...", "1.."}));

// Fixture for the tests below. Each test calls LoadMain first, because the other helpers look
// their objects up in the active scene. Levels are counted in two ways: the stored progress is an
// index from 0, while the labels and cell names count from 1, so stored 2 goes with LevelId "3".
struct AidsInterfaceTest : UiTest::RuntimeFixture
{
    // Handed to BuildMainScene during LoadMain, so a test that needs a longer list adds its levels
    // before that call.
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();

    AidsInterfaceTest()
    {
        // The five levels share one board, so the same keys win whichever level is loaded.
        for (int i = 0; i < 5; ++i)
            Levels->Levels.push_back({"L" + std::to_string(i + 1), kLevel});
    }
    // storedLevel is the index from 0: LoadMain(1) starts the level labelled "2".
    void LoadMain(int storedLevel)
    {
        // Both preferences are written before the load, so the scene already finds them while it
        // is being built.
        Prefs->SetInt("LastLevelPlayed", storedLevel);
        Prefs->SetInt("SelectHintDone", 1);
        LoadScene([this](Scene& scene) { Ostrin::Glidepot::Scenes::BuildMainScene(scene, Levels); });
    }
    RectTransform& Rect(const std::string& name)
    {
        GameObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<RectTransform>();
    }
    std::string TextOf(const std::string& name) { return Named(name)->GetComponent<Text>()->Content; }
    // The argument true includes inactive objects. The panel is hidden until a win, and Win()
    // polls it while it is still hidden.
    GameObject& WinPanel() { return ActiveScene().FindObjectOfType<UIWinPanel>(true)->Object(); }
    UILevelList& List() { return *ActiveScene().FindObjectOfType<UILevelList>(true); }
    // Clicks a button and lets a level that it loads start.
    void Press(const std::string& name)
    {
        Click(Rect(name));
        Step(2);
    }
    // Works from the ball's start cell (0, 0), or after slides that brought it back to the left
    // column, since the target is straight above at (0, 2).
    void Win()
    {
        PressKey(Key::W);
        // Waits at most 120 frames and stops at the first one that shows the panel, so the caller
        // sees it just as it opens.
        for (int i = 0; i < 120 && !WinPanel().ActiveSelf(); ++i)
            Step();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(WinPanel().ActiveSelf());
    }
    // The default -1 tells a missing entry from a stored level 0.
    int Stored() const { return Prefs->GetInt("LastLevelPlayed", -1); }
};
} // namespace

TEST_F(AidsInterfaceTest, TheUndoButtonTakesTheSlideBackAndTheMovesFollow)
{
    LoadMain(0);
    Button& undo = *Named("Undo")->GetComponent<Button>();
    EXPECT_FALSE(undo.Interactable) << "nothing to take back at the start";
    EXPECT_EQ(TextOf("MovesNumber"), "0");
    PressKey(Key::D);
    // Half a second lets the slide end before the position is read: the row has three cells, so
    // the ball goes from (0, 0) to (2, 0).
    StepSeconds(0.5);
    ASSERT_EQ(PlayerController::GetPlayer(0)->Loc, Ostrin::Location(2, 0));
    EXPECT_EQ(TextOf("MovesNumber"), "1");
    EXPECT_TRUE(undo.Interactable);
    Press("Undo");
    EXPECT_EQ(PlayerController::GetPlayer(0)->Loc, Ostrin::Location(0, 0));
    EXPECT_EQ(TextOf("MovesNumber"), "0");
    EXPECT_FALSE(undo.Interactable);
}

TEST_F(AidsInterfaceTest, TheWinPanelShowsTheResultAndItsButtonsReplayOrGoOn)
{
    LoadMain(1);
    // Right and back again: two moves that end on the start cell, so the W in Win() is the third
    // and the result reads "Moves 3".
    for (Key key : {Key::D, Key::A})
    {
        PressKey(key);
        StepSeconds(0.5);
    }
    Win();
    EXPECT_EQ(TextOf("Result"), "Moves 3   Best 3") << "no par without the pack's table";
    EXPECT_FALSE(Named("Stars")->ActiveSelf());
    // Winning index 1 moves the progress on to index 2.
    EXPECT_EQ(Stored(), 2);

    Press("Replay"); // a press on a button is not "tap anywhere"
    EXPECT_EQ(TextOf("LevelId"), "2") << "the level just won, again";
    EXPECT_TRUE(MapController::IsReplay());
    EXPECT_EQ(Stored(), 2) << "the progress stays where the win put it";
    // This time W is the first key after the reload, so one move wins and replaces the best of 3.
    Win();
    EXPECT_EQ(TextOf("Result"), "Moves 1   Best 1");
    Press("Next");
    EXPECT_EQ(TextOf("LevelId"), "3");
    // Level "3" is index 2, exactly the stored progress, so playing it counts as going on and not
    // as a replay.
    EXPECT_FALSE(MapController::IsReplay());
    EXPECT_EQ(Stored(), 2);
}

TEST_F(AidsInterfaceTest, TheLevelListReplaysReachedLevelsAndKeepsTheOthersLocked)
{
    LoadMain(2);
    Click(Rect("SettingsButton"));
    Press("Levels");
    ASSERT_TRUE(List().IsVisible());
    for (int level = 1; level <= 5; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string cell = "Level" + std::to_string(level);
        // Stored index 2 means that indices 0 to 2 are reached, which are levels 1 to 3.
        const bool reached = level <= 3;
        EXPECT_EQ(Named(cell)->GetComponent<Button>()->Interactable, reached);
        EXPECT_EQ(Named(cell)->FindChild("icon_lock")->ActiveSelf(), !reached);
    }
    EXPECT_FALSE(Named("Level6")->ActiveSelf()) << "cells beyond the list are hidden";
    EXPECT_FALSE(Named("NextPage")->ActiveSelf()) << "one page holds five levels";

    Press("Level5"); // locked: nothing happens
    EXPECT_TRUE(List().IsVisible());
    EXPECT_EQ(TextOf("LevelId"), "3");

    Press("Level1");
    EXPECT_EQ(TextOf("LevelId"), "1");
    EXPECT_EQ(Stored(), 2);
    Win();
    EXPECT_EQ(Stored(), 2) << "winning a replay never moves the progress back";
    // Next goes on from the level just replayed, 1 to 2, and does not jump to the stored level 3.
    Press("Next");
    EXPECT_EQ(TextOf("LevelId"), "2");
}

TEST_F(AidsInterfaceTest, SidewaysTheLevelListShowsTwoRowsOfFingerSizedCellsAndTurnsItsPages)
{
    // A 844 x 390 phone held sideways, at twice its pixels; 45 levels fill three pages.
    Rt.Input().SetScreenSize(1688, 780);
    // Grows the fixture's five levels to 45, which makes pages of 20, 20 and 5.
    while (Levels->Levels.size() < 45)
        Levels->Levels.push_back({"L" + std::to_string(Levels->Levels.size() + 1), kLevel});
    LoadMain(2);
    List().SetVisible(true);
    Step(2);
    // Searches below the list only, so an object of the same name in another panel is not measured
    // by mistake.
    auto part = [this](const std::string& name)
    { return List().Object().FindChild(name)->GetComponent<RectTransform>()->ScreenRect(); };
    std::vector<UiRect> parts;
    for (int i = 1; i <= UILevelList::PerPage; ++i)
    {
        const UiRect cell = part("Level" + std::to_string(i));
        // 44 units at two pixels each: the shorter side of a cell must be at least 88 pixels.
        EXPECT_GE(std::min(cell.Width(), cell.Height()), 2.0f * 44.0f)
            << "level " << i << " is a finger wide";
        parts.push_back(cell);
    }
    EXPECT_EQ(part("Level11").Min.x, part("Level1").Min.x) << "two rows of ten";
    for (const char* name : {"Title", "Close", "NextPage", "Page"})
        parts.push_back(part(name));
    // Starting b at a + 1 compares each pair once and never a part with itself.
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(TestSupport::Overlap(parts[a], parts[b]))
                << "parts " << a << " and " << b << " overlap";
    EXPECT_GE(std::min(part("Close").Width(), part("NextPage").Height()), 2.0f * 36.0f);

    // The first page has no way back, the last none on.
    EXPECT_FALSE(Named("PreviousPage")->ActiveSelf());
    ASSERT_TRUE(Named("NextPage")->ActiveSelf());
    Press("NextPage");
    EXPECT_TRUE(Named("PreviousPage")->ActiveSelf());
    EXPECT_TRUE(Named("NextPage")->ActiveSelf());
    Press("NextPage");
    EXPECT_EQ(TextOf("Page"), "3 / 3");
    // The cells are reused from page to page: on the third page "Level1" stands for 2 * 20 + 1 =
    // 41, and "Level6" would be 46, past the end of the list.
    EXPECT_EQ(Named("Level1")->FindChild("Number")->GetComponent<Text>()->Content, "41");
    EXPECT_FALSE(Named("Level6")->ActiveSelf()) << "the last page holds five";
    EXPECT_FALSE(Named("NextPage")->ActiveSelf());
    Press("PreviousPage");
    EXPECT_EQ(TextOf("Page"), "2 / 3");
}

TEST_F(AidsInterfaceTest, TheLevelListIsBuiltOnItsFirstOpeningAndKeptAfterIt)
{
    // Counts the living objects of a name, where a plain lookup could not tell one cell from a
    // duplicate built by a second opening.
    auto cellsNamed = [this](const std::string& name)
    {
        int n = 0;
        for (const auto& o : ActiveScene().Objects())
            n += o->IsAlive() && o->Name() == name;
        return n;
    };
    LoadMain(2);
    EXPECT_TRUE(List().Cells.empty());
    EXPECT_EQ(cellsNamed("Level1"), 0) << "a load of the scene builds no cells";
    EXPECT_EQ(List().Object().FindChild("Card"), nullptr);
    // The second pass repeats the same checks: still one "Level1" and PerPage cells, so reopening
    // adds nothing.
    for (int opening = 1; opening <= 2; ++opening)
    {
        SCOPED_TRACE("opening " + std::to_string(opening));
        Click(Rect("SettingsButton"));
        Press("Levels");
        ASSERT_TRUE(List().IsVisible());
        EXPECT_EQ(List().Cells.size(), static_cast<std::size_t>(UILevelList::PerPage));
        EXPECT_EQ(cellsNamed("Level1"), 1);
        EXPECT_EQ(Named("Level3")->FindChild("Number")->GetComponent<Text>()->Content, "3");
        // Also leaves the list closed for the next pass, which opens it through the settings
        // again.
        PressKey(Key::Escape);
        EXPECT_FALSE(List().IsVisible()) << "Escape closes the list";
    }
}

TEST_F(AidsInterfaceTest, SidewaysTheLevelListAndTheWinCardStandOnTheScreenClearOfTheBanner)
{
    // A 844 x 390 phone held sideways, at twice its pixels.
    constexpr glm::vec2 kScreen{1688.0f, 780.0f};
    Rt.Input().SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    // The banner's height in pixels. Screen y grows upwards from the bottom edge, so a part is
    // clear of the banner when its Min.y is at least this.
    const float banner = BannerPixelSize(AdSize::Standard(), 1688, 780).y;
    auto expectClear = [&](GameObject& panel, const char* part)
    {
        const UiRect r = panel.FindChild(part)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.Min.x, 0.0f) << part;
        EXPECT_LE(r.Max.x, kScreen.x) << part;
        EXPECT_GE(r.Min.y, banner) << part << " stands above the banner's place";
        EXPECT_LE(r.Max.y, kScreen.y) << part;
    };
    LoadMain(2);
    List().SetVisible(true);
    Step(2);
    expectClear(List().Object(), "Card");
    List().SetVisible(false);

    Win();
    StepSeconds(0.5); // the card has grown to its size
    expectClear(WinPanel(), "Card");
    expectClear(WinPanel(), "Badge");

    // Upright the card has room to spare: it keeps its size and its place.
    Rt.Input().SetScreenSize(1080, 1920);
    // The screen turns while the win panel is open, with no reload, so a scale or shift left over
    // from the sideways layout would show in the checks below.
    Step(2);
    const Transform& fit = WinPanel().FindChild("CardFit")->GetTransform();
    EXPECT_EQ(fit.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(WinPanel().FindChild("CardFit")->GetComponent<RectTransform>()->AnchoredPosition(),
              glm::vec2(0.0f));
}
