// A banner strip for one ad unit at a fixed place on the screen. A loaded banner is shown at once, unless
// the game has hidden it; a failed load hides it until a later load succeeds. Events: Loaded,
// FailedToLoad, LeavingApplication (the player followed the banner out of the app) and Closed (the player
// came back from it).
#pragma once

#include "engine/clients/ads/ad_object.h"

namespace Engine
{

class BannerView : public AdObject
{
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position, AdNetworkClient& client)
        : AdObject(AdKind::Banner, std::move(adUnitId), client), m_Size(size), m_Position(position)
    {
    }

    void Load(const AdRequest& /*request*/) { RequestLoad(); }
    void Show();
    void Hide();
    void Destroy() { RequestDestroy(); }

    AdSize Size() const { return m_Size; }
    AdPosition Position() const { return m_Position; }
    // On screen now.
    bool IsVisible() const { return m_Visible; }
    bool IsHiddenByGame() const { return m_HiddenByGame; }

private:
    friend class AdNetworkClient;

    AdSize m_Size;
    AdPosition m_Position;
    bool m_Visible = false;
    bool m_HiddenByGame = false;
};

} // namespace Engine
