// An ad presenter without a screen: each interstitial or rewarded video closes CloseAfter seconds of
// unscaled time after it was presented (0: at once, within the Present call), a rewarded video earning
// its reward just before it closes when EarnRewards is set. Banners only count as shown.
#pragma once

#include "engine/clients/ads/ad_presenter.h"

#include <string>
#include <vector>

namespace Engine
{

class HeadlessAdPresenter : public IAdPresenter
{
public:
    explicit HeadlessAdPresenter(double closeAfter = 0.0, bool earnRewards = true)
        : CloseAfter(closeAfter), EarnRewards(earnRewards)
    {
    }

    double CloseAfter;
    bool EarnRewards;

    void PresentInterstitial(const AdPresentation& presentation) override;
    void PresentRewardedVideo(const AdPresentation& presentation) override;
    void ShowBanner(const AdPresentation& presentation, AdSize size, AdPosition position) override;
    void HideBanner(const std::string& adUnitId) override;
    void Poll(double unscaledTime) override;

    int InterstitialsPresented() const { return m_Interstitials; }
    int RewardedVideosPresented() const { return m_RewardedVideos; }
    bool BannerVisible() const { return !m_VisibleBanner.empty(); }
    // The ad unit of the banner on screen, or empty.
    const std::string& VisibleBanner() const { return m_VisibleBanner; }
    // Shows still on screen, waiting for their time.
    std::size_t OpenCount() const { return m_Open.size(); }

private:
    struct Open
    {
        AdPresentation Presentation;
        double CloseAt;
        bool Reward;
    };

    void Begin(const AdPresentation& presentation, bool reward);
    static void Finish(const Open& open);

    std::vector<Open> m_Open;
    double m_Now = 0.0;
    int m_Interstitials = 0;
    int m_RewardedVideos = 0;
    std::string m_VisibleBanner;
};

} // namespace Engine
