/*
 * Answers shows without a screen, either inside the Present call or from a later Poll. Shows that
 * must wait are kept with their closing time, and Poll finishes those that are due, reward before
 * close. Banners just leave their ad unit in a field.
 */
#include "engine/clients/ads/headless_ad_presenter.h"

#include "engine/core/runtime.h"

namespace Engine
{

void HeadlessAdPresenter::PresentInterstitial(const AdPresentation& presentation)
{
    ++m_Interstitials;
    Begin(presentation, false);
}

void HeadlessAdPresenter::PresentRewardedVideo(const AdPresentation& presentation)
{
    ++m_RewardedVideos;
    Begin(presentation, EarnRewards);
}

void HeadlessAdPresenter::ShowBanner(const AdPresentation& presentation, AdSize, AdPosition)
{
    m_VisibleBanner = presentation.AdUnitId;
}

void HeadlessAdPresenter::HideBanner(const std::string& adUnitId)
{
    // Hiding an ad unit other than the visible one leaves the visible one alone.
    if (m_VisibleBanner == adUnitId)
        m_VisibleBanner.clear();
}

void HeadlessAdPresenter::Begin(const AdPresentation& presentation, bool reward)
{
    Open open{presentation, 0.0, reward};
    if (CloseAfter <= 0.0)
    {
        Finish(open);
        return;
    }
    if (Runtime* runtime = Runtime::TryCurrent())
        m_Now = runtime->GetTime().UnscaledTime;
    // With the clock at 10.0 and CloseAfter 2.5, the first Poll at about 12.5 closes it.
    open.CloseAt = m_Now + CloseAfter;
    m_Open.push_back(std::move(open));
}

void HeadlessAdPresenter::Finish(const Open& open)
{
    if (open.Reward && open.Presentation.EarnReward)
        open.Presentation.EarnReward();
    if (open.Presentation.Close)
        open.Presentation.Close();
}

void HeadlessAdPresenter::Poll(double unscaledTime)
{
    m_Now = unscaledTime;
    std::vector<Open> due;
    std::vector<Open> waiting;
    for (Open& open : m_Open)
        (open.CloseAt <= unscaledTime + 1e-9 ? due : waiting).push_back(std::move(open));
    // Stored before the answers run, so a show begun by an answer joins the new list and waits for
    // a later Poll.
    m_Open = std::move(waiting);
    for (const Open& open : due)
        Finish(open);
}

} // namespace Engine
