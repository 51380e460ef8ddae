// Puts the simulated network's advertisements on screen with the interface's widgets, for the desktop
// and web frontends: a full-screen interstitial with a close button; a rewarded video that counts down
// RewardSeconds of real time, earns its reward at the end and can be closed at any time (without the
// reward before the end); a sample banner (icon, a line of text, a call to action) at the top or bottom,
// at the network's size scaled to the screen (BannerPixelSize). "Learn more", and a tap on the banner,
// follow the advertisement: they open LandingPageUrl and report that the player left the app. The banner
// takes its press like a button, so the game behind it never sees that press. The panels live in a canvas
// above every other (SortingOrder 1000) that survives scene loads.
#pragma once

#include "engine/clients/ads/ad_presenter.h"
#include "engine/core/handle.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine
{

class GameObject;
class Runtime;
class Text;

// A banner's size in screen pixels: the network's size in density-independent pixels, one of which is
// a 360th of the screen's shorter side, as on a 360-dp-wide phone held upright.
glm::vec2 BannerPixelSize(AdSize size, int screenWidth, int screenHeight);

class UiAdPresenter : public IAdPresenter
{
public:
    explicit UiAdPresenter(Runtime& runtime);
    ~UiAdPresenter() override;

    double RewardSeconds = 5.0;
    // Where a sample advertisement leads, opened through the open-URL service; empty opens nothing.
    std::string LandingPageUrl;

    void PresentInterstitial(const AdPresentation& presentation) override;
    void PresentRewardedVideo(const AdPresentation& presentation) override;
    void ShowBanner(const AdPresentation& presentation, AdSize size, AdPosition position) override;
    void HideBanner(const std::string& adUnitId) override;
    void Poll(double unscaledTime) override;

    // What is on screen, for tests and the frontends.
    bool FullScreenOpen() const { return m_Panel.IsAlive(); }
    bool BannerVisible() const { return m_Banner.IsAlive(); }
    GameObject* Panel() const { return m_Panel.Get(); }
    GameObject* Banner() const { return m_Banner.Get(); }

private:
    void Present(const AdPresentation& presentation, bool rewarded);
    void CloseFullScreen();
    // Sizes the banner for the screen as it is now.
    void LayoutBanner();
    // Scales the full-screen advertisement's column to the screen as it is now.
    void LayoutContent();
    GameObject& Root();
    // Follows an advertisement: opens the landing page, then reports the leave.
    void Follow(const std::function<void()>& leaveApplication);

    Runtime& m_Runtime;
    // Shared with the panels' buttons, which may outlive this presenter.
    std::shared_ptr<UiAdPresenter*> m_Self;
    Handle<GameObject> m_Canvas, m_Safe, m_Panel, m_Content, m_Banner;
    Handle<Text> m_Countdown;
    Handle<GameObject> m_CloseButton;
    AdPresentation m_Showing;
    std::string m_BannerUnit;
    AdSize m_BannerSize;
    bool m_Rewarded = false, m_RewardEarned = false;
    double m_Now = 0.0, m_OpenedAt = -1.0;
};

} // namespace Engine
