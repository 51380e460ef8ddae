/*
 * Drives the advertisement and review presenters through a real Runtime, the way a player would:
 * tests show a panel, tap its buttons by pointer and check what was reported. The presentations
 * they hand over carry callbacks that only add to counters in the fixture, so closing, earning a
 * reward and leaving the application can be told apart. Input is taken up by stepping the runtime,
 * while the reward countdown moves only with the times passed to Poll. Opened landing pages are
 * read back from the recorder of the open-URL service.
 */
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/clients/open_url/open_url_service.h"
#include "engine/clients/review/ui_review_presenter.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "tests/support/screen_layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

constexpr double kFrame = 1.0 / 60.0;

class UiPresentersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Rt.Input().SetScreenSize(1080, 1920);
        // Two empty scenes are enough: the first is loaded at once, and the second is there for
        // the test that changes scene.
        m_Rt.Scenes().SetBuildList({{"a", [](Scene&) {}}, {"b", [](Scene&) {}}});
        m_Rt.Scenes().LoadSceneNow(0);
    }

    // Taps the centre of a named button under root.
    void TapButton(GameObject& root, const std::string& name)
    {
        // The press and the release each get a step of their own, so the event system sees the
        // button down in one frame and up in the next. A missing button ends only this helper, not
        // the calling test, because a fatal assertion returns from the function it stands in.
        GameObject* button = root.FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        const glm::vec2 p = button->GetComponent<RectTransform>()->ScreenRect().Center();
        m_Rt.Input().SetPointerPosition(p);
        m_Rt.Input().SetPointerButton(true);
        m_Rt.Step(kFrame);
        m_Rt.Input().SetPointerButton(false);
        m_Rt.Step(kFrame);
    }

    // Builds a presentation whose callbacks add to the fixture's counters. They capture this, so
    // they must not be called after the fixture has gone. The unit is always "unit", the name that
    // HideBanner needs later.
    AdPresentation Counting(AdKind kind)
    {
        AdPresentation p;
        p.Kind = kind;
        p.AdUnitId = "unit";
        p.Close = [this] { ++m_Closed; };
        p.EarnReward = [this] { ++m_Rewards; };
        p.LeaveApplication = [this] { ++m_Left; };
        return p;
    }

    // Tests create their presenters as locals, which are therefore destroyed before this runtime
    // they refer to.
    Runtime m_Rt;
    int m_Closed = 0, m_Rewards = 0, m_Left = 0;
};

} // namespace

TEST_F(UiPresentersTest, InterstitialStaysUntilClosedAndSurvivesASceneLoad)
{
    UiAdPresenter ads(m_Rt);
    ads.PresentInterstitial(Counting(AdKind::Interstitial));
    ASSERT_TRUE(ads.FullScreenOpen());
    m_Rt.Scenes().LoadScene(1);
    m_Rt.Step(kFrame);
    ASSERT_TRUE(ads.FullScreenOpen()) << "the panel is not part of the game's scenes";
    TapButton(*ads.Panel(), "Learn more");
    // Following the advertisement counts as leaving the application, not as closing, so the panel
    // is still there for the Close tap.
    EXPECT_EQ(m_Left, 1);
    EXPECT_EQ(m_Closed, 0);
    TapButton(*ads.Panel(), "Close");
    EXPECT_EQ(m_Closed, 1);
    EXPECT_FALSE(ads.FullScreenOpen());
    EXPECT_EQ(m_Rewards, 0);
}

TEST_F(UiPresentersTest, RewardedVideoEarnsOnlyAfterItsTime)
{
    struct Case
    {
        const char* Name;
        double CloseAt;
        int Rewards;
    };
    // With five seconds to watch, closing after 2.0 earns nothing and closing after 5.5 earns one
    // reward.
    const Case cases[] = {{"closed early", 2.0, 0}, {"watched to the end", 5.5, 1}};
    for (const Case& c : cases)
    {
        m_Closed = m_Rewards = 0;
        UiAdPresenter ads(m_Rt);
        ads.RewardSeconds = 5.0;
        // Sets the presenter's clock before the video starts, so the five seconds count from 100.
        // Counted from zero, the poll at 102 would already be past the end and the early case
        // would wrongly earn its reward.
        ads.Poll(100.0);
        ads.PresentRewardedVideo(Counting(AdKind::Rewarded));
        ads.Poll(100.0 + c.CloseAt);
        ads.Poll(100.0 + c.CloseAt + 0.1); // a second poll earns nothing more
        EXPECT_EQ(m_Rewards, c.Rewards) << c.Name;
        const Text* countdown = ads.Panel()->FindChild("Countdown")->GetComponent<Text>();
        // In the early case the last poll was at 102.1, so 2.9 seconds are left and the text shows
        // them as a whole 3.
        EXPECT_EQ(countdown->Content, c.Rewards ? "Reward earned" : "Reward in 3 s") << c.Name;
        TapButton(*ads.Panel(), "Close");
        EXPECT_EQ(m_Closed, 1) << c.Name;
        EXPECT_EQ(m_Rewards, c.Rewards) << c.Name;
    }
}

TEST_F(UiPresentersTest, ASecondFullScreenAdClosesTheFirst)
{
    UiAdPresenter ads(m_Rt);
    ads.PresentInterstitial(Counting(AdKind::Interstitial));
    ads.PresentRewardedVideo(Counting(AdKind::Rewarded));
    // Both presentations add to the same counter, so one means that the first was told of its
    // closing and the second was not.
    EXPECT_EQ(m_Closed, 1);
    EXPECT_TRUE(ads.FullScreenOpen());
}

TEST_F(UiPresentersTest, FullScreenAdvertisementsFitPhonesAndTabletsHeldEitherWay)
{
    // The caption, the card, "Learn more", the countdown and the close button: each whole in the screen's
    // safe area, clear of its edges and apart from the others, on one panel turned and resized as a
    // device is; and the banner on the safe area's lower edge.
    struct Screen
    {
        int W, H;
        glm::vec2 InsetMin{0.0f}, InsetMax{0.0f}; // (left, bottom), (right, top)
    };
    const Screen screens[] = {
        {1080, 1920},
        {720, 1280},
        {1280, 720},
        {1640, 2360},
        {2360, 1640},
        {1920, 1080},
        {2560, 1080},
        // A phone with a notch and a home indicator, upright and sideways.
        {1170, 2532, {0.0f, 102.0f}, {0.0f, 141.0f}},
        {2532, 1170, {141.0f, 63.0f}, {141.0f, 0.0f}},
    };
    for (const bool rewarded : {false, true})
    {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        // One presenter serves all the screens below, so the layout has to follow each change of
        // size instead of being right only when first built.
        UiAdPresenter ads(m_Rt);
        ads.ShowBanner(Counting(AdKind::Banner), AdSize::Standard(), AdPosition::Bottom);
        if (rewarded)
            ads.PresentRewardedVideo(Counting(AdKind::Rewarded));
        else
            ads.PresentInterstitial(Counting(AdKind::Interstitial));
        for (const Screen& screen : screens)
        {
            SCOPED_TRACE(std::to_string(screen.W) + " x " + std::to_string(screen.H));
            m_Rt.Input().SetScreenSize(screen.W, screen.H);
            m_Rt.Input().SetSafeInsets(screen.InsetMin, screen.InsetMax);
            // The new size and insets are set before the step and the poll, so both have run with
            // them by the time the rectangles are read.
            m_Rt.Step(kFrame);
            ads.Poll(0.0);
            std::vector<TestSupport::NamedRect> parts;
            for (const char* name : {"Caption", "Card", "Learn more", "Close", "Countdown"})
                if (GameObject* part = ads.Panel()->FindChild(name))
                    parts.emplace_back(name, part->GetComponent<RectTransform>()->ScreenRect());
            ASSERT_EQ(parts.size(), rewarded ? 5u : 4u);
            const glm::vec2 size(static_cast<float>(screen.W), static_cast<float>(screen.H));
            // The safe area in screen pixels, with y growing upwards. For the upright phone it
            // runs from (0, 102) to (1170, 2391), since 2532 - 141 = 2391.
            const UiRect safe{screen.InsetMin, size - screen.InsetMax};
            // The margin is one hundredth of the shorter side, for example 10.8 pixels on a 1080 x
            // 1920 screen.
            TestSupport::ExpectInsideAndApart(parts, safe, 0.01f * std::min(size.x, size.y));
            const UiRect banner = ads.Banner()->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_NEAR(banner.Min.y, safe.Min.y, 0.5f) << "the banner stands on the safe area's lower edge";
            EXPECT_NEAR(banner.Center().x, safe.Center().x, 0.5f);
        }
    }
    m_Rt.Input().SetSafeInsets(glm::vec2(0.0f), glm::vec2(0.0f));
}

TEST_F(UiPresentersTest, BannerShowsAtItsEdgeAndHidesByItsUnit)
{
    UiAdPresenter ads(m_Rt);
    ads.ShowBanner(Counting(AdKind::Banner), AdSize::Standard(), AdPosition::Bottom);
    ASSERT_TRUE(ads.BannerVisible());
    m_Rt.Step(kFrame);
    // Hiding goes by the advertisement unit, so a request for a different unit leaves this banner
    // up.
    ads.HideBanner("another unit");
    EXPECT_TRUE(ads.BannerVisible());
    ads.HideBanner("unit");
    EXPECT_FALSE(ads.BannerVisible());
}

TEST_F(UiPresentersTest, ButtonsOfAPresenterThatIsGoneDoNothing)
{
    auto ads = std::make_unique<UiAdPresenter>(m_Rt);
    ads->PresentInterstitial(Counting(AdKind::Interstitial));
    // The pointer is fetched while the presenter still exists, since Panel() cannot be asked
    // afterwards. The tap then reaches a panel whose presenter is gone, and the Close callback
    // must not run.
    GameObject* panel = ads->Panel();
    ads.reset();
    TapButton(*panel, "Close");
    EXPECT_EQ(m_Closed, 0);
}

TEST_F(UiPresentersTest, ReviewDialogLeavesOnceThroughEitherButton)
{
    for (const char* button : {"Not now", "Submit"})
    {
        UiReviewPresenter review(m_Rt, "Glidepot");
        int done = 0;
        review.ShowReviewDialog([&] { ++done; });
        ASSERT_TRUE(review.DialogOpen());
        GameObject* card = review.Dialog()->FindChild("Card");
        EXPECT_EQ(card->FindChild("Title")->GetComponent<Text>()->Content, "Enjoying Glidepot?")
            << "the title names the product the app passed in";
        // Tapping the child found as "Star" sets a rating of one and leaves the dialog open, so
        // either button can still be tapped.
        TapButton(*card, "Star");
        EXPECT_EQ(review.Stars(), 1);
        TapButton(*card, button);
        // Exactly one call is expected whichever button ends the dialog, so the caller may
        // continue from this callback without guarding against a second.
        EXPECT_EQ(done, 1) << button;
        EXPECT_FALSE(review.DialogOpen());
    }
}

TEST_F(UiPresentersTest, LearnMoreAndATapOnTheBannerOpenTheLandingPageAndReportTheLeave)
{
    UiAdPresenter ads(m_Rt);
    const std::string page = "https://example.com/sample-ad";
    for (const bool withPage : {false, true})
    {
        SCOPED_TRACE(withPage ? "with a landing page" : "without one");
        // An empty address means no landing page: the leave is still reported, but nothing reaches
        // the open-URL service.
        ads.LandingPageUrl = withPage ? page : "";
        OpenUrlService::Of(m_Rt).SetClient(nullptr); // a fresh recorder
        m_Left = 0;
        ads.PresentInterstitial(Counting(AdKind::Interstitial));
        TapButton(*ads.Panel(), "Learn more");
        EXPECT_EQ(m_Left, 1);
        EXPECT_TRUE(ads.FullScreenOpen()) << "the advertisement is still there on the way back";
        TapButton(*ads.Panel(), "Close");

        ads.ShowBanner(Counting(AdKind::Banner), AdSize::Standard(), AdPosition::Bottom);
        // The banner itself is the target, so the tap is written out. TapButton looks for a child
        // by name and leaves no moment between press and release at which to check Pressed().
        const glm::vec2 at = ads.Banner()->GetComponent<RectTransform>()->ScreenRect().Center();
        m_Rt.Input().SetPointerPosition(at);
        m_Rt.Input().SetPointerButton(true);
        m_Rt.Step(kFrame);
        EXPECT_NE(UiEventSystem::Of(m_Rt).Pressed(), nullptr) << "the banner takes its press";
        m_Rt.Input().SetPointerButton(false);
        m_Rt.Step(kFrame);
        // One leave came from "Learn more" and the second from the banner, which is also why the
        // page is expected twice in the recorder.
        EXPECT_EQ(m_Left, 2);
        const std::vector<std::string> opened =
            withPage ? std::vector<std::string>{page, page} : std::vector<std::string>{};
        EXPECT_EQ(OpenUrlService::Of(m_Rt).Recorder()->Opened(), opened);
        ads.HideBanner("unit");
    }
}
