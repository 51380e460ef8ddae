/*
 * Loads, shows and reloads interstitial, rewarded and banner ads through one ad client. Awake must
 * come before Initialize, whose completion callback connects the rewarded ad and starts the first
 * request of all three kinds. From then on the ads' events drive the cycle: a failed load starts a
 * timed retry, and a closed ad leads to the next request. Events pass through OnMain, so the
 * handlers and the state they share run on the main thread when a queue is present.
 */
#include "game/services/ad_mob_advertising_microsystem.h"

#include "engine/clients/ads/ad_network_service.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"

using Engine::AdObject;

void AdMobAdvertisingMicrosystem::Awake()
{
    // Kept because OnMain and Initialize copy this pointer into their callbacks. With a null
    // pointer, those callbacks would run on whichever thread raised the event.
    m_MainThread = &Engine::Runtime::Current().MainThread();
}

void AdMobAdvertisingMicrosystem::OnDestroy()
{
    // Handlers go before the ads, so an event raised during Destroy cannot call back into this
    // object. The rewarded ad is obtained from the client rather than created here, so only its
    // handlers are removed.
    DetachAll(m_InterstitialHandlers);
    DetachAll(m_RewardedHandlers);
    DetachAll(m_BannerHandlers);
    if (m_Interstitial)
        m_Interstitial->Destroy();
    if (m_BannerView)
        m_BannerView->Destroy();
}

// Wraps a member function in a callable that may be invoked from another thread. On the main
// thread the handler runs at once, inside the event; elsewhere it is queued and runs later.
std::function<void()> AdMobAdvertisingMicrosystem::OnMain(void (AdMobAdvertisingMicrosystem::*handler)())
{
    Engine::Handle<AdMobAdvertisingMicrosystem> self(this);
    Engine::MainThreadQueue* queue = m_MainThread;
    return [self, queue, handler]
    {
        auto run = [self, handler]
        {
            // Looked up when the call runs, not when it is queued, because the component may be
            // gone by then.
            if (AdMobAdvertisingMicrosystem* provider = self.Get())
                (provider->*handler)();
        };
        if (queue && !queue->IsMainThread())
            queue->Post(run);
        else
            run();
    };
}

// Subscribes a handler without arguments to an event of any signature by dropping the event's
// arguments, and records in the given list how to undo it.
template <class... Args>
void AdMobAdvertisingMicrosystem::Attach(const std::shared_ptr<AdObject>& ad,
                                         Engine::Event<Args...> AdObject::*event,
                                         std::vector<Subscription>& into,
                                         void (AdMobAdvertisingMicrosystem::*handler)())
{
    const Engine::ListenerId id = ((*ad).*event).Add([react = OnMain(handler)](Args...) { react(); });
    // A weak reference, so the stored subscription does not keep a replaced ad alive. If the ad
    // has already gone, there is nothing left to remove.
    std::weak_ptr<AdObject> weak = ad;
    into.push_back({[weak, event, id]
                    {
                        if (auto target = weak.lock())
                            ((*target).*event).Remove(id);
                    }});
}

// Clearing the list makes a second call harmless. A handler already posted to the main thread is
// not withdrawn.
void AdMobAdvertisingMicrosystem::DetachAll(std::vector<Subscription>& subscriptions)
{
    for (Subscription& s : subscriptions)
        s.Remove();
    subscriptions.clear();
}

void AdMobAdvertisingMicrosystem::Initialize()
{
    m_Client = Engine::Runtime::Current().Service<Engine::AdNetworkService>().Client();
    Engine::Handle<AdMobAdvertisingMicrosystem> self(this);
    Engine::MainThreadQueue* queue = m_MainThread;
    m_Client->Initialize(
        [self, queue](const Engine::AdInitializationStatus& status)
        {
            // The status is copied into the closure, since the reference may not outlive the
            // client's callback.
            auto run = [self, status]
            {
                if (AdMobAdvertisingMicrosystem* provider = self.Get())
                    provider->OnInitialization(status);
            };
            if (queue && !queue->IsMainThread())
                queue->Post(run);
            else
                run();
        });
    // Right away: the adapter does not wait for the client's initialisation.
    m_Client->InitializeMediationAdapter();
}

void AdMobAdvertisingMicrosystem::OnInitialization(const Engine::AdInitializationStatus& /*status*/)
{
    // Dropping earlier subscriptions first keeps a repeated initialisation from running each
    // rewarded handler twice.
    DetachAll(m_RewardedHandlers);
    m_RewardedVideo = m_Client->RewardedVideo();
    Attach(m_RewardedVideo, &AdObject::FailedToLoad, m_RewardedHandlers,
           &AdMobAdvertisingMicrosystem::HandleRewardedFailedToLoad);
    Attach(m_RewardedVideo, &AdObject::Rewarded, m_RewardedHandlers,
           &AdMobAdvertisingMicrosystem::HandleRewarded);
    Attach(m_RewardedVideo, &AdObject::Closed, m_RewardedHandlers,
           &AdMobAdvertisingMicrosystem::HandleRewardedClosed);
    Attach(m_RewardedVideo, &AdObject::LeavingApplication, m_RewardedHandlers,
           &AdMobAdvertisingMicrosystem::HandleRewardedLeavingApplication);

    RequestInterstitial();
    RequestRewardBasedVideo();
    RequestBanner();
}

// Each request builds a new interstitial, and the old one is detached and destroyed first.
// Whatever was loaded in it is lost.
void AdMobAdvertisingMicrosystem::RequestInterstitial()
{
    if (!m_Client)
        return;
    if (m_Interstitial)
    {
        DetachAll(m_InterstitialHandlers);
        m_Interstitial->Destroy();
        m_Interstitial.reset();
    }
    m_Interstitial = m_Client->CreateInterstitial(AndroidInterstitialIdentifier);
    const Engine::AdRequest request = m_Client->BuildRequest();
    // Subscribed before Load, so a failure reported during that call still starts a retry.
    Attach(m_Interstitial, &AdObject::Closed, m_InterstitialHandlers,
           &AdMobAdvertisingMicrosystem::HandleInterstitialClosed);
    Attach(m_Interstitial, &AdObject::FailedToLoad, m_InterstitialHandlers,
           &AdMobAdvertisingMicrosystem::HandleInterstitialFailedToLoad);
    Attach(m_Interstitial, &AdObject::LeavingApplication, m_InterstitialHandlers,
           &AdMobAdvertisingMicrosystem::HandleInterstitialLeavingApplication);
    m_Interstitial->Load(request);
}

void AdMobAdvertisingMicrosystem::RequestRewardBasedVideo()
{
    // An empty identifier switches rewarded ads off. The ad object is set only after the client,
    // so testing it covers both.
    if (AndroidRewardedIdentifier.empty() || !m_RewardedVideo)
        return;
    m_RewardedVideo->Load(m_Client->BuildRequest(), AndroidRewardedIdentifier);
}

void AdMobAdvertisingMicrosystem::RequestBanner()
{
    if (AndroidBannerIdentifier.empty() || !m_Client)
        return;
    // Unlike the interstitial, the banner is created once and then reloaded. Attaching inside this
    // branch keeps retries from stacking handlers.
    if (!m_BannerView)
    {
        m_BannerView = m_Client->CreateBanner(AndroidBannerIdentifier, Engine::AdSize::Standard(),
                                              Engine::AdPosition::Bottom);
        Attach(m_BannerView, &AdObject::FailedToLoad, m_BannerHandlers,
               &AdMobAdvertisingMicrosystem::HandleBannerFailedOrClosed);
        Attach(m_BannerView, &AdObject::Closed, m_BannerHandlers,
               &AdMobAdvertisingMicrosystem::HandleBannerFailedOrClosed);
    }
    m_BannerView->Load(m_Client->BuildRequest());
}

// The wait also means the old ad is replaced later, not while its own event is still being
// handled.
Engine::Routine AdMobAdvertisingMicrosystem::RetryIntersitialRequest()
{
    co_await Engine::WaitForSeconds{InterstitialFetchRetryTime};
    RequestInterstitial();
}

Engine::Routine AdMobAdvertisingMicrosystem::RetryRewardedRequest()
{
    co_await Engine::WaitForSeconds{RewardedFetchRetryTime};
    RequestRewardBasedVideo();
}

Engine::Routine AdMobAdvertisingMicrosystem::RetryBannerRequest()
{
    co_await Engine::WaitForSeconds{BannerFetchRetryTime};
    RequestBanner();
}

void AdMobAdvertisingMicrosystem::HandleInterstitialFailedToLoad()
{
    StartRoutine(RetryIntersitialRequest());
}

void AdMobAdvertisingMicrosystem::HandleInterstitialLeavingApplication()
{
    StartRoutine(RetryIntersitialRequest());
}

void AdMobAdvertisingMicrosystem::HandleInterstitialClosed()
{
    StartRoutine(RetryIntersitialRequest());
    if (m_ReturnedFromInterstitialCallback)
    {
        // A copy is called because the callback may show another ad, which would overwrite the
        // member while it is still running.
        Action callback = m_ReturnedFromInterstitialCallback;
        callback();
    }
}

void AdMobAdvertisingMicrosystem::HandleRewardedFailedToLoad()
{
    StartRoutine(RetryRewardedRequest());
}

void AdMobAdvertisingMicrosystem::HandleRewarded()
{
    // Only noted here; the success callback waits until the ad closes and the player is back in
    // the game.
    m_RewardReceived = true;
}

void AdMobAdvertisingMicrosystem::HandleRewardedClosed()
{
    // The next ad is requested without a delay and before the callback, so loading has begun by
    // the time game code runs.
    RequestRewardBasedVideo();
    if (m_RewardReceived && m_RewardedAdSuccessCallback)
    {
        // Cleared before the callback, so one reward is paid once and a later close without a
        // reward pays nothing.
        m_RewardReceived = false;
        Action callback = m_RewardedAdSuccessCallback;
        callback();
    }
}

void AdMobAdvertisingMicrosystem::HandleRewardedLeavingApplication()
{
    RequestRewardBasedVideo();
}

void AdMobAdvertisingMicrosystem::HandleBannerFailedOrClosed()
{
    StartRoutine(RetryBannerRequest());
}

bool AdMobAdvertisingMicrosystem::IsInterstitialReady()
{
    return m_Interstitial && m_Interstitial->IsLoaded();
}

void AdMobAdvertisingMicrosystem::ShowInterstitial(Action returnedToGameCallback)
{
    // Only the ad's existence is tested here; whether it has loaded is for the caller to ask
    // through IsInterstitialReady.
    if (!m_Interstitial)
        return;
    m_ReturnedFromInterstitialCallback = std::move(returnedToGameCallback);
    m_Interstitial->Show();
}

bool AdMobAdvertisingMicrosystem::IsRewardedAdReady()
{
    return m_RewardedVideo && m_RewardedVideo->IsLoaded();
}

void AdMobAdvertisingMicrosystem::ShowRewardedAd(Action successCallback)
{
    // When no ad is loaded the callback is neither stored nor called, and one from an earlier show
    // stays in place.
    if (!IsRewardedAdReady())
        return;
    m_RewardedAdSuccessCallback = std::move(successCallback);
    m_RewardedVideo->Show();
}
