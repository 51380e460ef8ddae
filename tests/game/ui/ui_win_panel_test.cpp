// UIWinPanel: hidden from its first frame, shown or hidden by the first announcement that asks for the
// interface, untouched by a restart's announcement, and deaf to everything after its first one.
#include "engine/core/runtime.h"
#include "game/gameplay/player_controller.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::Gameplay::PlayerController;
using Ostrin::Glidepot::UI::UIWinPanel;

namespace
{
// Checks how a win panel and a loss panel react to the game-ended event. The event is static and
// outlives any one runtime, so the fixture notes its listener count before making panels and
// counts its own listeners from there. LoadPanels builds both panels and runs their first frame,
// in which they hide and subscribe. Tests then invoke the event directly, with the outcome first
// and whether the interface is wanted second. The first announcement uses up a panel's
// subscription, so a further round needs fresh panels.
struct WinPanelTest : UiTest::RuntimeFixture
{
    Handle<UIWinPanel> WinPanel;
    Handle<UIWinPanel> LossPanel;
    std::size_t ListenersBefore = PlayerController::GameEnded.Count();

    // Calling it again replaces the scene, which gives new, subscribed panels and drops the old
    // scene's listeners.
    void LoadPanels()
    {
        LoadScene(
            [this](Scene& scene)
            {
                WinPanel = &scene.CreateObject("Win").AddComponent<UIWinPanel>();
                WinPanel->SetTargetWinStatus(true);
                LossPanel = &scene.CreateObject("Loss").AddComponent<UIWinPanel>();
                LossPanel->SetTargetWinStatus(false);
            });
    }
    bool Shown(const Handle<UIWinPanel>& panel) const { return panel->Object().ActiveSelf(); }
    std::size_t OwnListeners() const { return PlayerController::GameEnded.Count() - ListenersBefore; }
};
} // namespace

TEST_F(WinPanelTest, BothPanelsStartHiddenAndListening)
{
    LoadPanels();
    EXPECT_FALSE(Shown(WinPanel));
    EXPECT_FALSE(Shown(LossPanel));
    EXPECT_TRUE(WinPanel->IsSubscribed());
    EXPECT_TRUE(LossPanel->IsSubscribed());
    EXPECT_EQ(OwnListeners(), 2u);
}

TEST_F(WinPanelTest, AnAnnouncementWithTheInterfaceShowsThePanelOfThatOutcomeOnly)
{
    const struct
    {
        bool IsWin;
        bool WinShown;
        bool LossShown;
    } cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.IsWin ? "win" : "loss");
        // Reloaded in each round, because the previous announcement left the panels unsubscribed.
        LoadPanels();
        // A panel that is showing hides when the outcome is not its own.
        WinPanel->Object().SetActive(!c.WinShown);
        // Each panel starts in the opposite of its expected state. For a win, the win panel starts
        // hidden and the loss panel shown, so both have to change.
        LossPanel->Object().SetActive(!c.LossShown);
        PlayerController::GameEnded.Invoke(c.IsWin, true);
        EXPECT_EQ(Shown(WinPanel), c.WinShown);
        EXPECT_EQ(Shown(LossPanel), c.LossShown);
        EXPECT_FALSE(WinPanel->IsSubscribed());
        EXPECT_FALSE(LossPanel->IsSubscribed());
        EXPECT_EQ(OwnListeners(), 0u);
    }
}

TEST_F(WinPanelTest, ARestartChangesNoPanelAndUnsubscribesEveryPanel)
{
    LoadPanels();
    // Shown by hand so that the two panels differ; a restart that set either state would be
    // noticed.
    LossPanel->Object().SetActive(true);
    PlayerController::GameEnded.Invoke(false, false);
    EXPECT_FALSE(Shown(WinPanel));
    EXPECT_TRUE(Shown(LossPanel));
    EXPECT_EQ(OwnListeners(), 0u);
}

TEST_F(WinPanelTest, ASecondAnnouncementReachesNoPanel)
{
    LoadPanels();
    PlayerController::GameEnded.Invoke(true, true);
    ASSERT_TRUE(Shown(WinPanel));
    // A loss would hide the win panel and show the loss panel if either were still listening.
    PlayerController::GameEnded.Invoke(false, true);
    EXPECT_TRUE(Shown(WinPanel));
    EXPECT_FALSE(Shown(LossPanel));

    // Also after a restart's announcement.
    LoadPanels();
    PlayerController::GameEnded.Invoke(false, false);
    PlayerController::GameEnded.Invoke(true, true);
    EXPECT_FALSE(Shown(WinPanel));
}

TEST_F(WinPanelTest, ADestroyedPanelIsNotReachedAndLeavesNoListener)
{
    LoadPanels();
    GameObject& winObject = WinPanel->Object();
    Rt.Destroy(winObject);
    // Dead at once, although its destruction is carried out at the end of the frame.
    PlayerController::GameEnded.Invoke(true, true);
    EXPECT_FALSE(WinPanel.IsAlive());
    // Says only that a win leaves the loss panel hidden; the dead win panel is checked through its
    // handle.
    EXPECT_FALSE(Shown(LossPanel));

    // The loss panel has spent its subscription on the announcement above, so the second part
    // needs new panels.
    LoadPanels();
    Rt.Destroy(WinPanel->Object());
    // Lets the frame end, which carries out the destruction and removes the listener.
    Step();
    EXPECT_EQ(OwnListeners(), 1u) << "the destroyed panel's subscription went with it";
    PlayerController::GameEnded.Invoke(false, true);
    EXPECT_TRUE(Shown(LossPanel));
}

TEST_F(WinPanelTest, ClosingTheSceneRemovesTheSubscriptions)
{
    LoadPanels();
    ASSERT_EQ(OwnListeners(), 2u);
    // Loading an empty scene closes the old one, with no announcement and no explicit destroy.
    LoadScene([](Scene&) {});
    EXPECT_EQ(OwnListeners(), 0u);
}
