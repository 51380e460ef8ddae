/*
 * Draws sample advertisements with the engine's own UI: a full-screen panel for interstitials and
 * rewarded videos, and a banner card at an edge of the safe area. Both live under one canvas that
 * is built on first use. The client's Present and Show calls build the widgets and return; its
 * answers go back later through the callbacks of the AdPresentation, from button clicks or from
 * Poll. Poll must run every frame, since it supplies the clock for the reward countdown and refits
 * both layouts to the current screen.
 */
#include "engine/clients/ads/ui_ad_presenter.h"

#include "engine/clients/open_url/open_url_service.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{
// The full-screen advertisement's column in canvas units: on the 1080 x 1920 reference it stands where
// it would without the column, from 180 to 1740 above the bottom.
constexpr glm::vec2 kContentSize{900.0f, 1560.0f};

// The pivot is the middle, so position gives the widget's centre relative to the anchor. The
// object must already have a RectTransform, as the result is used without a check.
void Place(Component& c, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    c.Object().GetComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, position, size);
}
} // namespace

// Takes the shorter screen side as 360 dp, so turning the device keeps the size. On 1080 x 1920
// one dp is 3 pixels and a 320 x 50 banner becomes 960 x 150; a screen side of zero or less gives
// a zero size.
glm::vec2 BannerPixelSize(AdSize size, int screenWidth, int screenHeight)
{
    const float dp = static_cast<float>(std::max(0, std::min(screenWidth, screenHeight))) / 360.0f;
    return {static_cast<float>(size.Width) * dp, static_cast<float>(size.Height) * dp};
}

// m_Self is a shared cell holding this presenter's address. Click handlers keep only a weak
// pointer to it, so a button that outlives the presenter does not reach a dead object.
UiAdPresenter::UiAdPresenter(Runtime& runtime)
    : m_Runtime(runtime), m_Self(std::make_shared<UiAdPresenter*>(this))
{
}

// Clearing the cell covers a handler that has it locked at this moment; the weak pointers alone
// would still yield the old address.
UiAdPresenter::~UiAdPresenter()
{
    *m_Self = nullptr;
}

// Returns the canvas, building it when the handle yields none. It also fills m_Safe, which is why
// ShowBanner calls it before reading that handle.
GameObject& UiAdPresenter::Root()
{
    if (GameObject* canvas = m_Canvas.Get())
        return *canvas;
    Canvas& c = UiFactory::CreateCanvas(m_Runtime.Scenes().PersistentScene(), "Advertising",
                                        {1080.0f, 1920.0f}, 0.5f, 1000);
    m_Runtime.DontDestroyOnLoad(c.Object());
    m_Canvas = &c.Object();
    // The banner stands on the safe area's edge, clear of a home indicator, as the networks place it.
    m_Safe = &UiFactory::CreateSafeArea(c.Object()).Object();
    return c.Object();
}

// Shared by both full-screen kinds. The old advertisement has to be closed before m_Showing is
// overwritten, or its Close answer would be lost.
void UiAdPresenter::Present(const AdPresentation& presentation, bool rewarded)
{
    // A second full-screen advertisement replaces the first, which counts as closed.
    CloseFullScreen();
    m_Showing = presentation;
    m_Rewarded = rewarded;
    m_RewardEarned = false;
    // m_Now is the time of the last Poll, so the countdown starts from that frame's clock.
    m_OpenedAt = m_Now;

    Image& backdrop = UiFactory::CreateImage(Root(), "Advertisement", {0.08f, 0.09f, 0.13f, 0.92f});
    backdrop.Object().GetComponent<RectTransform>()->Stretch();
    m_Panel = &backdrop.Object();
    GameObject& panel = backdrop.Object();
    UiEventSystem::Of(m_Runtime).HoldInputWhileAlive(panel);

    // The caption, the card and "Learn more" stand in one column of a fixed size, scaled down to fit a
    // screen too short or too narrow for it (a phone held sideways); the close button keeps its corner.
    GameObject& safe = UiFactory::CreateSafeArea(panel).Object();
    RectTransform& column = UiFactory::CreateRect(safe, "Content", kContentSize);
    column.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kContentSize);
    m_Content = &column.Object();
    GameObject& content = column.Object();

    Text& caption = UiFactory::CreateText(content, "Caption", rewarded ? "Rewarded video" : "Advertisement",
                                          40.0f, {0.75f, 0.78f, 0.85f, 1.0f});
    Place(caption, {0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 60.0f});

    Image& card = UiFactory::CreateImage(content, "Card", {0.99f, 0.80f, 0.36f, 1.0f}, "", {820.0f, 820.0f});
    card.CornerRadius = 56.0f;
    card.ShadowColor = {0.0f, 0.0f, 0.0f, 0.4f};
    card.ShadowBlur = 40.0f;
    Place(card, {0.5f, 0.5f}, {0.0f, 120.0f}, {820.0f, 820.0f});
    Image& logo =
        UiFactory::CreateImage(card.Object(), "Logo", {0.95f, 0.42f, 0.36f, 1.0f}, "logo", {380, 380});
    logo.RaycastTarget = false;
    Place(logo, {0.5f, 0.5f}, {0.0f, 110.0f}, {380.0f, 380.0f});
    Text& pitch = UiFactory::CreateText(card.Object(), "Pitch",
                                        "A game you will love.\nThis is a sample advertisement.", 46.0f,
                                        UiFactory::kInk, {720.0f, 200.0f});
    pitch.RaycastTarget = false;
    Place(pitch, {0.5f, 0.0f}, {0.0f, 170.0f}, {720.0f, 200.0f});

    std::weak_ptr<UiAdPresenter*> self = m_Self;
    Button& learn =
        UiFactory::CreateButton(content, "Learn more", "Learn more", UiFactory::kAccent, {520.0f, 130.0f});
    Place(learn, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 130.0f});
    learn.OnClick.Add(
        [self]
        {
            // Both tests are needed: the lock fails once the cell is gone, and the inner pointer
            // is null once the destructor has run. The callback is read from m_Showing at click
            // time.
            if (auto p = self.lock(); p && *p)
                (*p)->Follow((*p)->m_Showing.LeaveApplication);
        });

    Button& close = UiFactory::CreateButton(safe, "Close", "", {1.0f, 1.0f, 1.0f, 0.95f}, {110.0f, 110.0f});
    close.Object().GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -60.0f},
                                                        {110.0f, 110.0f});
    Image& cross = UiFactory::CreateImage(close.Object(), "Icon", UiFactory::kInk, "close", {70.0f, 70.0f});
    cross.RaycastTarget = false;
    close.OnClick.Add(
        [self]
        {
            if (auto p = self.lock(); p && *p)
                (*p)->CloseFullScreen();
        });
    m_CloseButton = &close.Object();

    if (rewarded)
    {
        Text& countdown = UiFactory::CreateText(content, "Countdown", "", 44.0f, {1.0f, 1.0f, 1.0f, 1.0f});
        // Spans -5 to 65 above the column's bottom, leaving 20 units below "Learn more", which
        // starts at 85.
        Place(countdown, {0.5f, 0.0f}, {0.0f, 30.0f}, {900.0f, 70.0f});
        m_Countdown = &countdown;
        // Fills in the countdown text at once, so that it is not blank until the next frame.
        Poll(m_Now);
    }
    // For an interstitial this is the first fit to the screen; without it the column would stand
    // at full size until the next Poll.
    LayoutContent();
}

// Takes the panel down and reports Close last, when the handles and m_Showing are already empty,
// so a call made from inside the callback finds nothing to close. With no panel up, Close is not
// reported. Closing a rewarded video before its time forfeits the reward, because Poll stops at
// the missing panel.
void UiAdPresenter::CloseFullScreen()
{
    GameObject* panel = m_Panel.Get();
    m_Panel.Reset();
    m_Content.Reset();
    m_Countdown.Reset();
    m_CloseButton.Reset();
    if (panel)
        m_Runtime.Destroy(*panel);
    AdPresentation closing = std::move(m_Showing);
    // A moved-from std::function has an unspecified value, so the callbacks are emptied
    // explicitly.
    m_Showing = {};
    if (panel && closing.Close)
        closing.Close();
}

void UiAdPresenter::PresentInterstitial(const AdPresentation& presentation)
{
    Present(presentation, false);
}

void UiAdPresenter::PresentRewardedVideo(const AdPresentation& presentation)
{
    Present(presentation, true);
}

void UiAdPresenter::ShowBanner(const AdPresentation& presentation, AdSize size, AdPosition position)
{
    // Passing the current unit always matches, so this removes whichever banner is up.
    HideBanner(m_BannerUnit);
    // A sample banner as a network would fill it: an app icon, one line of text and a call to action on
    // a white card, at the network's size scaled to the screen (LayoutBanner), centred on its edge.
    Root();
    Image& card = UiFactory::CreateImage(*m_Safe.Get(), "Banner", {1.0f, 1.0f, 1.0f, 1.0f});
    card.ShadowColor = {0.0f, 0.0f, 0.0f, 0.18f};
    card.ShadowBlur = 12.0f;
    GameObject& banner = card.Object();
    // Used for anchor and pivot alike, so the card touches its edge and grows inward when scaled.
    const float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    banner.GetComponent<RectTransform>()->Place({0.5f, edge}, {0.5f, edge}, {0.0f, 0.0f}, {320.0f, 50.0f});

    // Laid out in the network's own units; LayoutBanner scales the whole card.
    Image& icon = UiFactory::CreateImage(banner, "Icon", {0.99f, 0.80f, 0.36f, 1.0f}, "", {40.0f, 40.0f});
    icon.CornerRadius = 9.0f;
    icon.RaycastTarget = false;
    icon.Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {5.0f, 0.0f},
                                                       {40.0f, 40.0f});
    Image& logo =
        UiFactory::CreateImage(icon.Object(), "Logo", {0.95f, 0.42f, 0.36f, 1.0f}, "logo", {30.0f, 30.0f});
    logo.RaycastTarget = false;
    Place(logo, {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f});
    Text& line = UiFactory::CreateText(banner, "Label", "Tile Garden: free puzzles", 12.0f, UiFactory::kInk);
    line.Bold = true;
    line.WrapWords = false;
    line.RaycastTarget = false;
    line.Alignment = TextAnchor::MiddleLeft;
    // On a 320-wide card the icon ends at 45, this label runs from 52 to 242 and the action starts
    // at 246. Widening one means moving the others.
    line.Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {52.0f, 0.0f},
                                                       {190.0f, 40.0f});
    Image& action = UiFactory::CreateImage(banner, "Action", UiFactory::kAccent, "", {66.0f, 30.0f});
    action.CornerRadius = 15.0f;
    action.RaycastTarget = false;
    action.Object().GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f},
                                                         {66.0f, 30.0f});
    Text& install =
        UiFactory::CreateText(action.Object(), "Install", "Play", 13.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    install.Bold = true;
    install.RaycastTarget = false;
    install.Object().GetComponent<RectTransform>()->Stretch();
    Text& tag = UiFactory::CreateText(banner, "AdTag", "Ad", 8.0f, UiFactory::kMutedInk);
    tag.RaycastTarget = false;
    tag.Object().GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {1.0f, 1.0f}, {-3.0f, -1.0f},
                                                      {16.0f, 10.0f});

    Button& follow = banner.AddComponent<Button>();
    // Keeps the card from changing colour while it is pressed.
    follow.PressedColor = follow.NormalColor;
    // The callback is copied into the handler, since the presentation is only borrowed for this
    // call and m_Showing belongs to the full-screen advertisement.
    follow.OnClick.Add(
        [self = std::weak_ptr<UiAdPresenter*>(m_Self), leave = presentation.LeaveApplication]
        {
            if (auto p = self.lock(); p && *p)
                (*p)->Follow(leave);
        });

    m_Banner = &banner;
    m_BannerUnit = presentation.AdUnitId;
    m_BannerSize = size;
    LayoutBanner();
}

// Keeps the card's size in dp and scales the whole object, children included. On a 1080 x 1920
// screen with a canvas scale of 1, s is 960 / 320 / 1 = 3.
void UiAdPresenter::LayoutBanner()
{
    GameObject* banner = m_Banner.Get();
    if (!banner)
        return;
    const Input& input = m_Runtime.Input();
    const glm::vec2 pixels = BannerPixelSize(m_BannerSize, input.ScreenWidth(), input.ScreenHeight());
    // Canvas units per pixel come from the canvas the banner stands in.
    const glm::vec2 scale = LayoutOfObject(Root()).Frame.Scale;
    // Avoids dividing by zero; the next Poll tries again.
    if (scale.x <= 0.0f || scale.y <= 0.0f || m_BannerSize.Width <= 0)
        return;
    RectTransform& r = *banner->GetComponent<RectTransform>();
    r.SetSizeDelta({static_cast<float>(m_BannerSize.Width), static_cast<float>(m_BannerSize.Height)});
    const float s = pixels.x / static_cast<float>(m_BannerSize.Width) / scale.x;
    banner->GetTransform().SetLocalScale({s, s, 1.0f});
}

void UiAdPresenter::LayoutContent()
{
    GameObject* content = m_Content.Get();
    if (!content)
        return;
    // A little room is left around the column, so that it never meets the screen's edges.
    const Transform* safe = content->GetTransform().Parent();
    const glm::vec2 room = LayoutOfObject(safe ? safe->Object() : Root()).Local.Size() * 0.96f;
    // Shrinks but never enlarges. If the parent measures 1600 x 1000, the room is 1536 x 960 and
    // the height decides: 960 / 1560, about 0.62.
    const float s = std::min({1.0f, room.x / kContentSize.x, room.y / kContentSize.y});
    content->GetTransform().SetLocalScale({s, s, 1.0f});
}

// Serves both "Learn more" and the banner. The page and the callback are each optional, and the
// advertisement stays on screen.
void UiAdPresenter::Follow(const std::function<void()>& leaveApplication)
{
    if (!LandingPageUrl.empty())
        OpenUrlService::Of(m_Runtime).Open(LandingPageUrl);
    if (leaveApplication)
        leaveApplication();
}

void UiAdPresenter::HideBanner(const std::string& adUnitId)
{
    // A hide meant for another unit leaves the current banner alone.
    if (adUnitId != m_BannerUnit)
        return;
    if (GameObject* banner = m_Banner.Get())
        m_Runtime.Destroy(*banner);
    m_Banner.Reset();
    // Cleared last, because adUnitId may refer to this very string when ShowBanner calls.
    m_BannerUnit.clear();
}

void UiAdPresenter::Poll(double unscaledTime)
{
    m_Now = unscaledTime;
    LayoutBanner();
    LayoutContent();
    if (!m_Panel || !m_Rewarded)
        return;
    // With RewardSeconds at 5 and an opening at 10.0, a poll at 12.3 leaves 2.7, shown as "3 s".
    // Rounding up means the text never reads 0 before the reward.
    const double left = RewardSeconds - (m_Now - m_OpenedAt);
    if (left <= 0.0 && !m_RewardEarned)
    {
        // Set before the callback, so the reward is reported at most once per showing.
        m_RewardEarned = true;
        if (m_Showing.EarnReward)
            m_Showing.EarnReward();
    }
    if (Text* countdown = m_Countdown.Get())
        countdown->Content = m_RewardEarned
                                 ? "Reward earned"
                                 : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
}

} // namespace Engine
