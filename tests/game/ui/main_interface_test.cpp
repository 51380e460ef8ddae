// The interface of the whole "Main" scene, played like a player would: the level number, the ball-colour
// tints, the settings panel through its buttons and Escape, the win panel half a second after a win,
// the tutorial hand over the first ball on the first level only, restart and privacy.
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/clients/open_url/open_url_service.h"
#include "engine/clients/review/ui_review_presenter.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/quit_request.h"
#include "engine/ui/text.h"
#include "game/feedback/audio_controller.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/ui/ui_player_color.h"
#include "game/ui/ui_privacy_button.h"
#include "game/ui/ui_save_notice.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_tutorial_hand.h"
#include "game/ui/ui_win_panel.h"
#include "tests/game/ui/ui_test_support.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::AudioController;
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::Gameplay::PlayerController;
using namespace Ostrin::Glidepot::UI;

namespace
{
// Two balls of two colours; the first one slides up onto its target with one W.
constexpr const char* kLevel = R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":1,"Y":0}],)"
                               R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":1,"Y":0}],)"
                               R"("PlayerTargets":[{"Id":1,"X":0,"Y":1}]})";

// Drives the whole scene through keys, taps and game time. Each load builds a new scene, so the
// helpers look objects up again at each call; a test that must know whether the old scene went
// away keeps a Handle and asks IsAlive().
struct MainInterfaceTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();
    // More objects for a test, built after the scene's own.
    std::function<void(Scene&)> Extra;

    MainInterfaceTest()
    {
        // The three levels hold the same board, so one W wins whichever is loaded, and a test
        // tells them apart by the number on the label.
        for (int i = 0; i < 3; ++i)
            Levels->Levels.push_back({"L" + std::to_string(i), kLevel});
    }
    // storedLevel counts from zero while the label counts from one: storing 2 shows "3".
    void LoadMain(int storedLevel = 0)
    {
        // The index has to be in the store before the scene is built, since the scene takes its
        // level from there.
        Prefs->SetInt("LastLevelPlayed", storedLevel);
        LoadScene(
            [this](Scene& scene)
            {
                Ostrin::Glidepot::Scenes::BuildMainScene(scene, Levels);
                // Most tests leave Extra empty, and calling an empty std::function throws.
                if (Extra)
                    Extra(scene);
            });
    }
    RectTransform& Rect(const std::string& name)
    {
        GameObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<RectTransform>();
    }
    UISettings& Settings() { return *ActiveScene().FindObjectOfType<UISettings>(true); }
    // The panel stays inactive until a win, so the lookup passes true to reach inactive objects as
    // well; tests ask ActiveSelf() on it before that.
    GameObject& WinPanel() { return ActiveScene().FindObjectOfType<UIWinPanel>(true)->Object(); }
    std::string LevelShown() { return Named("LevelId")->GetComponent<Text>()->Content; }
    // Expects the panel to be closed. A failed ASSERT in here leaves this helper but not the test
    // that called it.
    void OpenSettings()
    {
        Click(Rect("SettingsButton"));
        ASSERT_TRUE(Settings().IsVisible());
    }
};
} // namespace

TEST_F(MainInterfaceTest, TheLevelNumberShowsUnderItsCaption)
{
    for (int stored : {0, 2})
    {
        LoadMain(stored);
        EXPECT_EQ(LevelShown(), std::to_string(stored + 1));
        EXPECT_EQ(Named("LevelCaption")->GetComponent<Text>()->Content, "LEVEL");
        // Screen y grows upwards, so the caption's lower edge is held against the number's upper
        // edge, with one pixel allowed for edges that touch.
        EXPECT_GT(Rect("LevelCaption").ScreenRect().Min.y, Rect("LevelId").ScreenRect().Max.y - 1.0f)
            << "the caption stands above the number";
    }
}

TEST_F(MainInterfaceTest, InLandscapeTheLevelLabelMovesToTheTopLeftCornerAndBackWhenTheScreenTurns)
{
    // Set before the load, so the first layout is already the landscape one. The label must then
    // end left of 480 and reach above 972, and the gear must start right of 1728.
    Rt.Input().SetScreenSize(1920, 1080);
    LoadMain();
    UiRect label = Rect("LevelLabel").ScreenRect();
    EXPECT_LT(label.Max.x, 1920.0f / 4);
    EXPECT_GT(label.Max.y, 1080.0f * 0.9f);
    const UiRect gear = Rect("SettingsButton").ScreenRect();
    EXPECT_GT(gear.Min.x, 1920.0f * 0.9f);

    // The scene is not loaded again here: one step has to be enough for the layout to follow the
    // new size. The label is a copied rectangle, so it is read anew afterwards.
    Rt.Input().SetScreenSize(1080, 1920);
    Step();
    label = Rect("LevelLabel").ScreenRect();
    EXPECT_NEAR(label.Center().x, 540.0f, 1.0f);
    EXPECT_GT(label.Max.y, 1920.0f * 0.9f);
    EXPECT_LT(label.Max.x, Rect("SettingsButton").ScreenRect().Min.x) << "clear of the settings button";
}

TEST_F(MainInterfaceTest, TintsTakeTheColourOfTheirBallAndOtherIndicesLeaveTheWidgetAlone)
{
    const glm::vec4 untouched{0.1f, 0.2f, 0.3f, 0.4f};
    Extra = [untouched](Scene& scene)
    {
        // Ball indices count from zero, so with two balls 1 is the last one that exists, while 2
        // and -1 lie just outside the range on either side.
        for (int id : {1, 2, -1})
        {
            GameObject& o = scene.CreateObject("Tint" + std::to_string(id));
            o.AddComponent<Text>().Color = untouched;
            o.AddComponent<Image>().Color = untouched;
            o.AddComponent<UIPlayerColor>().PlayerId = id;
        }
        // A tint with neither a Text nor an Image beside it: nothing is checked on it later, but
        // the load has to get through it.
        scene.CreateObject("Bare").AddComponent<UIPlayerColor>().PlayerId = 0;
    };
    LoadMain();
    const glm::vec4 first = PlayerController::GetPlayer(0)->Setup->UIColor;
    const glm::vec4 second = PlayerController::GetPlayer(1)->Setup->UIColor;
    // With equal colours the checks below could not tell a widget tinted for ball 1 from one
    // tinted for ball 0.
    ASSERT_NE(first, second);
    EXPECT_EQ(Named("LevelColor")->GetComponent<Image>()->Color, first);
    EXPECT_EQ(Named("Badge")->GetComponent<Image>()->Color, first);
    EXPECT_EQ(Named("Tint1")->GetComponent<Text>()->Color, second);
    EXPECT_EQ(Named("Tint1")->GetComponent<Image>()->Color, second);
    for (const char* name : {"Tint2", "Tint-1"})
    {
        EXPECT_EQ(Named(name)->GetComponent<Text>()->Color, untouched) << name;
        EXPECT_EQ(Named(name)->GetComponent<Image>()->Color, untouched) << name;
    }
}

TEST_F(MainInterfaceTest, TheSettingsButtonOpensThePanelAndItsCloseButtonOrBackdropClosesIt)
{
    LoadMain();
    EXPECT_FALSE(Settings().IsVisible());
    EXPECT_FALSE(Named("SettingsPanel")->ActiveSelf());
    OpenSettings();
    EXPECT_TRUE(Named("SettingsPanel")->ActiveSelf());
    Click(Rect("Close"));
    EXPECT_FALSE(Settings().IsVisible());
    OpenSettings();
    // A touch on the card is not a touch beside it.
    Click(*Named("SettingsPanel")->FindChild("Card")->GetComponent<RectTransform>());
    EXPECT_TRUE(Settings().IsVisible());
    // A point near the corner lies off the card, so this touch lands on the backdrop.
    Tap({20.0f, 20.0f});
    EXPECT_FALSE(Settings().IsVisible());
}

TEST_F(MainInterfaceTest, EscapeClosesTheOpenPanelThenAsksToQuit)
{
    LoadMain();
    OpenSettings();
    PressKey(Key::Escape);
    EXPECT_FALSE(Settings().IsVisible());
    // One press does one thing: the Escape that closes the panel must not also count as the wish
    // to quit.
    EXPECT_FALSE(QuitRequest::Of(Rt).Requested());
    PressKey(Key::Escape);
    EXPECT_TRUE(QuitRequest::Of(Rt).Requested());
}

TEST_F(MainInterfaceTest, TheWinPanelShowsHalfASecondAfterTheWinAndATouchPlaysTheNextLevel)
{
    LoadMain();
    EXPECT_FALSE(WinPanel().ActiveSelf());
    Rt.Input().SetKey(Key::W, true);
    Step();
    Rt.Input().SetKey(Key::W, false);
    // Negative means no win seen yet. The loop notes the game time of the first step that finds
    // the game ended, then runs until the panel is up; the cap of 120 steps ends it if the panel
    // never comes.
    double wonAt = -1.0;
    for (int i = 0; i < 120 && !WinPanel().ActiveSelf(); ++i)
    {
        Step();
        if (wonAt < 0.0 && PlayerController::Instance()->IsGameEnded)
            wonAt = Rt.GetTime().GameTime;
    }
    ASSERT_GT(wonAt, 0.0);
    ASSERT_TRUE(WinPanel().ActiveSelf());
    // Both moments are seen only at step ends, so each may be noticed up to a frame late. At sixty
    // frames a second the tolerance would be 0.025 seconds.
    EXPECT_NEAR(Rt.GetTime().GameTime - wonAt, 0.5, 1.5 * UiTest::kFrame);
    EXPECT_EQ(Named("WinPanel")->FindChild("Title")->GetComponent<Text>()->Content, "Level complete");
    // It fades in rather than popping up.
    const CanvasGroup& group = *WinPanel().GetComponent<CanvasGroup>();
    // Read in the very step that brought the panel up, while the fade has hardly begun. The later
    // comparisons are exact, so the fade and the card's scale must end on 1 and not merely come
    // near it.
    EXPECT_LT(group.Alpha(), 0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(Named("WinPanel")->FindChild("Card")->GetTransform().LocalScale(), glm::vec3(1.0f));

    Tap({540.0f, 960.0f});
    Step();
    EXPECT_EQ(LevelShown(), "2");
    EXPECT_FALSE(WinPanel().ActiveSelf());
}

TEST_F(MainInterfaceTest, TheTouchThatClosesAnAdvertisementOrTheReviewDialogStaysWithIt)
{
    struct Case
    {
        const char* What;
        bool Review;
        const char* Button; // the button of the overlay that the player taps to close it
    };
    const Case cases[] = {
        {"interstitial closed", false, "Close"},
        {"interstitial followed, then closed", false, "Learn more"},
        {"review dialog put off", true, "Not now"},
        {"review dialog rated", true, "Submit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        UiAdPresenter ads(Rt);
        UiReviewPresenter review(Rt, "Glidepot");
        LoadMain(0);
        // Instance() would give the new scene's controller after a load, so this handle to the
        // present one is what shows whether the level was left.
        Handle<PlayerController> playing = PlayerController::Instance();
        // The overlay opens at the winning moment, as the services open theirs.
        PressKey(Key::W);
        // Stops at the win itself, before the half second that brings the win panel, so the
        // overlay is open first and the panel comes up while it is there.
        for (int i = 0; i < 60 && !PlayerController::Instance()->IsGameEnded; ++i)
            Step();
        ASSERT_TRUE(PlayerController::Instance()->IsGameEnded);
        bool reviewClosed = false;
        GameObject* overlay = nullptr;
        if (c.Review)
        {
            review.ShowReviewDialog([&] { reviewClosed = true; });
            overlay = review.Dialog();
        }
        else
        {
            ads.PresentInterstitial({AdKind::Interstitial, "unit", {}, {}, {}});
            overlay = ads.Panel();
        }
        ASSERT_NE(overlay, nullptr);
        // Long past the moment the game is ready for the next level; keys go to the overlay as well.
        StepSeconds(1.0);
        ASSERT_TRUE(WinPanel().ActiveSelf());
        PressKey(Key::Space);
        EXPECT_TRUE(playing.IsAlive()) << "a key while the overlay is up";

        GameObject* button = overlay->FindChild(c.Button);
        ASSERT_NE(button, nullptr);
        Click(*button->GetComponent<RectTransform>());
        // "Learn more" may leave the advertisement open, which then takes a second touch on its
        // own Close. After a plain "Close" nothing is open and this is skipped.
        if (!c.Review && ads.FullScreenOpen())
            Click(*ads.Panel()->FindChild("Close")->GetComponent<RectTransform>());
        EXPECT_FALSE(ads.FullScreenOpen());
        // Either review button has to run the callback, and in the advertisement cases the flag
        // must stay false.
        EXPECT_EQ(reviewClosed, c.Review);
        // A load asked for by the closing touch would show in a later step, so checking at once
        // could miss it.
        Step(2);
        EXPECT_TRUE(playing.IsAlive()) << "the level was not left";
        EXPECT_TRUE(WinPanel().ActiveSelf()) << "the player is back on the win panel";
        EXPECT_EQ(LevelShown(), "1");

        // The same kind of touch now does leave the level, which shows that the game was ready all
        // along and that the overlay had kept the earlier input to itself.
        Tap({540.0f, 960.0f});
        Step();
        EXPECT_FALSE(playing.IsAlive()) << "the next touch plays on";
        EXPECT_EQ(LevelShown(), "2");
    }
}

TEST_F(MainInterfaceTest, AFailedSaveIsSaidOnScreenOnceARun)
{
    // A store whose every save fails, as on a full disk.
    struct FailingStore : MemoryKeyValueStore
    {
        // Replaces the base class's Save, so it has to count the failure itself for SaveFailures()
        // to report it. Values still live in memory, which is why play can go on to the second
        // level.
        bool Save() override
        {
            ++m_SaveFailures;
            return false;
        }
    };
    Prefs = std::make_shared<FailingStore>();
    // The fixture and the runtime must share one store, and the swap comes before LoadMain, which
    // writes the level index through Prefs.
    Rt.SetPrefs(Prefs);
    // Looked up by name at each call, because the scene is loaded again between the two wins.
    auto notice = [&] { return Named("SaveNotice"); };
    auto win = [&]
    {
        PressKey(Key::W);
        for (int i = 0; i < 120 && !WinPanel().ActiveSelf(); ++i)
            Step();
        ASSERT_TRUE(WinPanel().ActiveSelf());
    };
    LoadMain();
    ASSERT_NE(notice(), nullptr);
    EXPECT_FALSE(notice()->ActiveSelf()) << "nothing has been saved yet";
    win(); // the save of the next level fails
    EXPECT_TRUE(notice()->ActiveSelf());
    EXPECT_EQ(notice()->GetComponent<Text>()->Content, UISaveNotice::Message);
    StepSeconds(4.1);
    EXPECT_FALSE(notice()->ActiveSelf()) << "it goes after a few seconds";

    Tap({540.0f, 960.0f});
    Step();
    ASSERT_EQ(LevelShown(), "2");
    win(); // it fails again: nothing more is shown
    Step();
    EXPECT_FALSE(notice()->ActiveSelf());
    // Two failures prove that the second win did try to save, so the notice stayed away because it
    // had been shown before, even though the scene around it is a new one.
    EXPECT_EQ(Prefs->SaveFailures(), 2);
}

TEST_F(MainInterfaceTest, ASaveThatWorksShowsNoNotice)
{
    LoadMain();
    PressKey(Key::W);
    StepSeconds(1.0);
    ASSERT_TRUE(WinPanel().ActiveSelf());
    // Makes sure the notice exists, so that the next check means it is hidden.
    ASSERT_NE(Named("SaveNotice"), nullptr);
    EXPECT_FALSE(Named("SaveNotice")->ActiveSelf());
}

TEST_F(MainInterfaceTest, TheTutorialHandPointsAtTheFirstBallOnTheFirstLevelOnly)
{
    LoadMain(0);
    GameObject* spot = Named("Tutorial");
    ASSERT_NE(spot, nullptr);
    UITutorialHand* hand = spot->GetComponentInChildren<UITutorialHand>(true);
    ASSERT_NE(hand, nullptr);
    // Projects the ball's place in the world to screen pixels, the same space as the hand's
    // rectangle. Only x and y are compared.
    const glm::vec3 ball =
        Camera::Main()->WorldToScreenPoint(PlayerController::GetPlayer(0)->GetTransform().Position());
    const glm::vec2 fingertip = hand->GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_NEAR(fingertip.x, ball.x, 1.0f);
    EXPECT_NEAR(fingertip.y, ball.y, 1.0f);

    LoadMain(1);
    // The "Tutorial" object is there on the second level too; it just has no hand under it.
    EXPECT_EQ(Named("Tutorial")->GetComponentInChildren<UITutorialHand>(true), nullptr);
}

TEST_F(MainInterfaceTest, RestartPlaysTheSameLevelAgain)
{
    LoadMain(1);
    Handle<PlayerController> before = PlayerController::Instance();
    std::vector<std::pair<bool, bool>> announced;
    // GameEnded is static and outlives the scene, while the listener writes to a local vector, so
    // it must be removed before this test ends.
    const ListenerId listening = PlayerController::GameEnded.Add([&](bool isWon, bool showUI)
                                                                 { announced.emplace_back(isWon, showUI); });
    OpenSettings();
    Click(Rect("Restart"));
    Step();
    PlayerController::GameEnded.Remove(listening);
    // A restart announces the end exactly once, as not won and with no panel asked for.
    EXPECT_EQ(announced, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_FALSE(before.IsAlive()) << "the scene was loaded again";
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_EQ(MapController::GetLastLevelId(), 1);
    EXPECT_EQ(LevelShown(), "2");
    EXPECT_FALSE(Settings().IsVisible());
}

TEST_F(MainInterfaceTest, ThePanelsSwitchesAndPrivacyButtonWork)
{
    LoadMain();
    OpenSettings();
    EXPECT_TRUE(Named("icon_sound_on")->ActiveSelf());
    Click(Rect("Sound"));
    EXPECT_FALSE(AudioController::Instance()->SoundStatus());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs->GetInt("AUDIO_STATUS", -1), 0);
    EXPECT_FALSE(Named("icon_sound_on")->ActiveSelf());
    EXPECT_TRUE(Named("icon_sound_off")->ActiveSelf());
    Click(Rect("Vibration"));
    EXPECT_EQ(Prefs->GetInt("VibeEnabled", -1), 0);
    EXPECT_TRUE(Named("icon_vibe_off")->ActiveSelf());

    // The address is a global shared with other tests, so it is put back after the click. The
    // check between is an EXPECT, which does not return early and so cannot skip that.
    const std::string shipped = PrivacyPolicyUrl;
    PrivacyPolicyUrl = "https://maker.example/privacy";
    Click(Rect("Privacy"));
    EXPECT_EQ(OpenUrlService::Of(Rt).Recorder()->Opened(), std::vector<std::string>{PrivacyPolicyUrl});
    PrivacyPolicyUrl = shipped;
    EXPECT_TRUE(Settings().IsVisible());
}
