/*
 * Records whether the game wants the banner hidden and passes changes to the client; a destroyed
 * banner ignores both calls.
 */
#include "engine/clients/ads/banner_view.h"

#include "engine/clients/ads/ad_network_client.h"

namespace Engine
{

void BannerView::Show()
{
    if (GetState() == State::Destroyed)
        return;
    // Cleared even when nothing is loaded yet.
    m_HiddenByGame = false;
    if (GetState() == State::Loaded)
        AdNetworkClient::SetBannerVisible(*this, true);
}

void BannerView::Hide()
{
    if (GetState() == State::Destroyed)
        return;
    m_HiddenByGame = true;
    AdNetworkClient::SetBannerVisible(*this, false);
}

} // namespace Engine
