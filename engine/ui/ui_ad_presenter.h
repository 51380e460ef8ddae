// Puts the simulated network's advertisements on screen with the interface's widgets, for the desktop
// and web frontends: a full-screen interstitial with a close button; a rewarded video that counts down
// RewardSeconds of real time, earns its reward at the end and can be closed at any time (without the
// reward before the end); a banner strip at the top or bottom. "Learn more" reports that the player
// followed the advertisement. The panels live in a canvas above every other (SortingOrder 1000) that
// survives scene loads.
#pragma once

#include "engine/clients/ads/ad_presenter.h"
#include "engine/core/handle.h"

#include <memory>
#include <string>

namespace Engine
{

class GameObject;
class Runtime;
class Text;

class UiAdPresenter : public IAdPresenter
{
public:
    explicit UiAdPresenter(Runtime& runtime);
    ~UiAdPresenter() override;

    double RewardSeconds = 5.0;

    void PresentInterstitial(const AdPresentation& presentation) override;
    void PresentRewardedVideo(const AdPresentation& presentation) override;
    void ShowBanner(const AdPresentation& presentation, AdSize size, AdPosition position) override;
    void HideBanner(const std::string& adUnitId) override;
    void Poll(double unscaledTime) override;

    // What is on screen, for tests and the frontends.
    bool FullScreenOpen() const { return m_Panel.IsAlive(); }
    bool BannerVisible() const { return m_Banner.IsAlive(); }
    GameObject* Panel() const { return m_Panel.Get(); }

private:
    void Present(const AdPresentation& presentation, bool rewarded);
    void CloseFullScreen();
    GameObject& Root();

    Runtime& m_Runtime;
    // Shared with the panels' buttons, which may outlive this presenter.
    std::shared_ptr<UiAdPresenter*> m_Self;
    Handle<GameObject> m_Canvas, m_Panel, m_Banner;
    Handle<Text> m_Countdown;
    Handle<GameObject> m_CloseButton;
    AdPresentation m_Showing;
    std::string m_BannerUnit;
    bool m_Rewarded = false, m_RewardEarned = false;
    double m_Now = 0.0, m_OpenedAt = -1.0;
};

} // namespace Engine
