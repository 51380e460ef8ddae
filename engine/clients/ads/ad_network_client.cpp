/*
 * Moves ad objects through their states on behalf of a concrete client. A request on an object
 * changes its state first and then calls the client's virtual hook; the client later reports the
 * outcome through the static transitions, which check the state, change it, trace the step and
 * raise the event. Because the state is settled before an event runs, a handler may make the next
 * request at once. The client tracks its objects weakly, apart from the shared rewarded video.
 */
#include "engine/clients/ads/ad_network_client.h"

#include "engine/clients/ads/banner_view.h"
#include "engine/clients/ads/interstitial_ad.h"
#include "engine/clients/ads/rewarded_video_ad.h"
#include "engine/log/trace.h"

#include <algorithm>

namespace Engine
{

namespace
{
void TraceAd(AdKind kind, const char* action)
{
    if (Trace::Enabled())
        Trace::Emit("ad", {{"kind", AdKindName(kind)}, {"action", action}});
}
} // namespace

// Objects may outlive their client; with m_Client null their load and show requests do nothing.
AdNetworkClient::~AdNetworkClient()
{
    for (auto& weak : m_Objects)
        if (auto ad = weak.lock())
            ad->m_Client = nullptr;
}

void AdNetworkClient::Track(const std::shared_ptr<AdObject>& ad)
{
    // Dropping dead entries at each addition keeps the list from growing with every ad ever made,
    // and erase_if keeps the creation order.
    std::erase_if(m_Objects, [](const std::weak_ptr<AdObject>& w) { return w.expired(); });
    m_Objects.push_back(ad);
}

std::vector<std::shared_ptr<AdObject>> AdNetworkClient::LiveObjects() const
{
    // Strong references keep the objects alive while the caller walks the list, even if an event
    // handler drops the game's own.
    std::vector<std::shared_ptr<AdObject>> live;
    for (auto& weak : m_Objects)
        if (auto ad = weak.lock())
            live.push_back(std::move(ad));
    return live;
}

std::shared_ptr<InterstitialAd> AdNetworkClient::CreateInterstitial(const std::string& adUnitId)
{
    auto ad = std::make_shared<InterstitialAd>(adUnitId, *this);
    Track(ad);
    return ad;
}

std::shared_ptr<RewardedVideoAd> AdNetworkClient::RewardedVideo()
{
    if (!m_RewardedVideo)
    {
        m_RewardedVideo = std::make_shared<RewardedVideoAd>(*this);
        Track(m_RewardedVideo);
    }
    return m_RewardedVideo;
}

std::shared_ptr<BannerView> AdNetworkClient::CreateBanner(const std::string& adUnitId, AdSize size,
                                                          AdPosition position)
{
    auto banner = std::make_shared<BannerView>(adUnitId, size, position, *this);
    Track(banner);
    return banner;
}

void AdNetworkClient::SetBannerVisible(BannerView& banner, bool visible)
{
    // Only a real change is traced and reported, so reloading a banner already on screen gives no
    // second "show".
    if (banner.m_Visible == visible)
        return;
    banner.m_Visible = visible;
    if (visible)
        TraceAd(AdKind::Banner, "show");
    if (banner.m_Client)
        banner.m_Client->OnBannerVisibilityChanged(
            std::static_pointer_cast<BannerView>(banner.shared_from_this()));
}

// The pointer is taken by value so the object survives a handler that drops the last other
// reference. The generation rejects stale answers: if load 2 is requested while load 1 is pending,
// the answer to 1 is ignored although the state is still Loading.
void AdNetworkClient::CompleteLoad(std::shared_ptr<AdObject> ad, std::uint64_t generation)
{
    if (!ad || ad->m_State != AdObject::State::Loading || ad->m_LoadGeneration != generation)
        return;
    ad->m_State = AdObject::State::Loaded;
    TraceAd(ad->m_Kind, "loaded");
    if (ad->m_Kind == AdKind::Banner)
    {
        // A banner needs no show request: it appears on loading unless the game has hidden it, and
        // before Loaded is raised.
        auto& banner = static_cast<BannerView&>(*ad);
        if (!banner.m_HiddenByGame)
            SetBannerVisible(banner, true);
    }
    ad->Loaded.Invoke();
}

void AdNetworkClient::FailLoad(std::shared_ptr<AdObject> ad, std::uint64_t generation, const AdError& error)
{
    if (!ad || ad->m_State != AdObject::State::Loading || ad->m_LoadGeneration != generation)
        return;
    ad->m_State = AdObject::State::Idle;
    TraceAd(ad->m_Kind, "failed");
    // A failed reload also takes down a banner left on screen by an earlier load.
    if (ad->m_Kind == AdKind::Banner)
        SetBannerVisible(static_cast<BannerView&>(*ad), false);
    ad->FailedToLoad.Invoke(error);
}

void AdNetworkClient::Open(std::shared_ptr<AdObject> ad)
{
    if (!ad || ad->m_State != AdObject::State::Showing)
        return;
    ad->Opening.Invoke();
    // The state is tested again because an Opening handler may have destroyed the ad.
    if (ad->m_Kind == AdKind::Rewarded && ad->m_State == AdObject::State::Showing)
        ad->Started.Invoke();
}

void AdNetworkClient::Reward(std::shared_ptr<AdObject> ad, const AdReward& reward)
{
    if (!ad || ad->m_Kind != AdKind::Rewarded || ad->m_State != AdObject::State::Showing ||
        ad->m_RewardedThisShow)
        return;
    // Set before the event so a nested call cannot reward twice; RequestShow clears it for the
    // next show. A reward must come before Close, which leaves Showing.
    ad->m_RewardedThisShow = true;
    ad->Rewarded.Invoke(reward);
}

void AdNetworkClient::LeaveApplication(std::shared_ptr<AdObject> ad)
{
    if (!ad)
        return;
    // Banners never enter Showing, so their visibility decides instead.
    const bool onScreen = ad->m_Kind == AdKind::Banner ? static_cast<BannerView&>(*ad).m_Visible
                                                       : ad->m_State == AdObject::State::Showing;
    if (onScreen)
        ad->LeavingApplication.Invoke();
}

void AdNetworkClient::Close(std::shared_ptr<AdObject> ad)
{
    if (!ad || ad->m_State == AdObject::State::Destroyed)
        return;
    // A banner keeps its state and visibility here; only the event is raised.
    if (ad->m_Kind == AdKind::Banner)
    {
        TraceAd(AdKind::Banner, "closed");
        ad->Closed.Invoke();
        return;
    }
    if (ad->m_State != AdObject::State::Showing)
        return;
    // Back to Idle, not Loaded: each load is good for one show.
    ad->m_State = AdObject::State::Idle;
    TraceAd(ad->m_Kind, "closed");
    ad->Closed.Invoke();
}

// The game's requests, on the object.

void AdObject::RequestLoad()
{
    if (m_State == State::Destroyed || m_State == State::Showing || !m_Client)
        return;
    // Loading again gives up an ad that was already loaded, so RequestShow is refused until the
    // new load completes.
    m_State = State::Loading;
    ++m_LoadGeneration;
    ++m_LoadCount;
    TraceAd(m_Kind, "load");
    m_Client->OnLoadRequested(shared_from_this(), m_LoadGeneration);
}

void AdObject::RequestShow()
{
    if (m_State != State::Loaded || !m_Client || m_Kind == AdKind::Banner)
        return;
    m_State = State::Showing;
    m_RewardedThisShow = false;
    TraceAd(m_Kind, "show");
    m_Client->OnShowRequested(shared_from_this());
}

void AdObject::RequestDestroy()
{
    if (m_State == State::Destroyed)
        return;
    // Keeps the object alive to the end of the call, whatever the client's hooks release. The
    // banner is hidden before the state becomes Destroyed, so the client hears of the visibility
    // change before the destroy.
    auto self = shared_from_this();
    if (m_Kind == AdKind::Banner)
        AdNetworkClient::SetBannerVisible(static_cast<BannerView&>(*this), false);
    m_State = State::Destroyed;
    if (m_Client)
        m_Client->OnDestroyRequested(self);
}

} // namespace Engine
