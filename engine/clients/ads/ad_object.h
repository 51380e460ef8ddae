// Base of the ad network client's advertisement objects (InterstitialAd, RewardedVideoAd, BannerView). The
// game drives an object through its kind's operations and hears back through the events below; which
// events a kind raises is written on the kind. Every event is raised on the main thread.
//
// The client that created the object decides every outcome (see AdNetworkClient); the object keeps its
// state, so that a late or repeated outcome (a load that a newer load replaced, a close after a destroy)
// raises nothing. An object outlives its client harmlessly: once the client is gone, loads and shows do
// nothing.
#pragma once

#include "engine/clients/ads/ad_network_types.h"
#include "engine/core/event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{

class AdNetworkClient;

class AdObject : public std::enable_shared_from_this<AdObject>
{
public:
    enum class State
    {
        Idle, // nothing loaded (also after a failed load, and after a show has closed)
        Loading,
        Loaded,
        Showing, // interstitial and rewarded video only
        Destroyed,
    };

    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind Kind() const { return m_Kind; }
    const std::string& AdUnitId() const { return m_AdUnitId; }
    State GetState() const { return m_State; }
    bool IsLoaded() const { return m_State == State::Loaded; }
    // Loads asked of this object so far.
    int LoadCount() const { return m_LoadCount; }

    Event<> Loaded;
    Event<const AdError&> FailedToLoad;
    Event<> Opening;
    Event<> Started;
    Event<const AdReward&> Rewarded;
    Event<> Closed;
    Event<> LeavingApplication;

protected:
    AdObject(AdKind kind, std::string adUnitId, AdNetworkClient& client)
        : m_Kind(kind), m_AdUnitId(std::move(adUnitId)), m_Client(&client)
    {
    }

    void RequestLoad();
    void RequestShow();
    void RequestDestroy();
    void SetAdUnitId(std::string adUnitId) { m_AdUnitId = std::move(adUnitId); }
    AdNetworkClient* Client() const { return m_Client; }

private:
    friend class AdNetworkClient;

    AdKind m_Kind;
    std::string m_AdUnitId;
    AdNetworkClient* m_Client;
    State m_State = State::Idle;
    std::uint64_t m_LoadGeneration = 0;
    int m_LoadCount = 0;
    bool m_RewardedThisShow = false;
};

} // namespace Engine
