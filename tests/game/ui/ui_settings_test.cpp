// UISettings opens and closes its own object; UIBackKey closes an open panel with Escape and otherwise
// asks the frontend to quit.
#include "engine/ui/quit_request.h"
#include "game/ui/ui_back_key.h"
#include "game/ui/ui_settings.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::UI::UIBackKey;
using Ostrin::Glidepot::UI::UISettings;

namespace
{
// Checks how a settings panel and the back key share one visible state. The fixture builds a panel
// with a child row and gives the back key a handle to the panel's settings component. Tests then
// change visibility directly or through simulated key frames, and compare the component's flag
// with its object's active state. The quit request belongs to the runtime, so it shows whether
// Escape was spent on the panel or passed on.
struct SettingsTest : UiTest::RuntimeFixture
{
    Handle<UISettings> Settings;

    SettingsTest()
    {
        LoadScene(
            [this](Scene& scene)
            {
                GameObject& panel = scene.CreateObject("Panel");
                scene.CreateObject("Row", &panel.GetTransform());
                Settings = &panel.AddComponent<UISettings>();
                // Settings has to be assigned on the line before, because the back key receives
                // the handle's value here.
                scene.CreateObject("Keys").AddComponent<UIBackKey>().Settings = Settings;
            });
    }
    bool PanelActive() const { return Settings->Object().ActiveSelf(); }
    bool QuitAsked() { return QuitRequest::Of(Rt).Requested(); }
};
} // namespace

TEST_F(SettingsTest, ThePanelStartsHidden)
{
    EXPECT_FALSE(Settings->IsVisible());
    EXPECT_FALSE(PanelActive());
    // The row was never hidden itself; it is inactive only through its parent.
    EXPECT_FALSE(Settings->Object().FindChild("Row")->ActiveInHierarchy());
}

TEST_F(SettingsTest, ChangeVisibleShowsAHiddenPanelAndHidesItAgain)
{
    Settings->ChangeVisible();
    EXPECT_TRUE(Settings->IsVisible());
    EXPECT_TRUE(PanelActive());
    EXPECT_TRUE(Settings->Object().FindChild("Row")->ActiveInHierarchy());
    Settings->ChangeVisible();
    EXPECT_FALSE(Settings->IsVisible());
    EXPECT_FALSE(PanelActive());
}

TEST_F(SettingsTest, SetVisibleSetsBothTheObjectAndTheFlag)
{
    // The four pairs include repeats, such as true then true, so setting the current value again
    // must not toggle it.
    for (bool first : {true, false})
        for (bool second : {true, false})
        {
            Settings->SetVisible(first);
            Settings->SetVisible(second);
            EXPECT_EQ(Settings->IsVisible(), second);
            EXPECT_EQ(PanelActive(), second);
        }
}

TEST_F(SettingsTest, EscapeClosesAnOpenPanelWithoutQuitting)
{
    Settings->SetVisible(true);
    PressKey(Key::Escape);
    EXPECT_FALSE(Settings->IsVisible());
    EXPECT_FALSE(PanelActive());
    // PressKey steps one frame with the key down and one with it up. The panel is already closed
    // in the second, which must not count as another Escape.
    EXPECT_FALSE(QuitAsked());
}

TEST_F(SettingsTest, EscapeWithThePanelClosedAsksToQuit)
{
    PressKey(Key::Space);
    EXPECT_FALSE(QuitAsked()) << "only Escape";
    PressKey(Key::Escape);
    EXPECT_TRUE(QuitAsked());
    EXPECT_FALSE(Settings->IsVisible());
}

TEST_F(SettingsTest, EscapeWithoutASettingsPanelAsksToQuit)
{
    Rt.Destroy(Settings->Object());
    // The frame carries out the destruction, so the back key then holds a handle to a panel that
    // is gone.
    Step();
    PressKey(Key::Escape);
    EXPECT_TRUE(QuitAsked());
}
