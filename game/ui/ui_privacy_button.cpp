/*
 * Hands the privacy page's address to the open-URL service. The address is a mutable global read
 * at each press, so an earlier replacement takes effect.
 */
#include "game/ui/ui_privacy_button.h"

#include "engine/clients/open_url/open_url_service.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Ostrin::Glidepot::UI
{

#ifdef GLIDEPOT_PRIVACY_POLICY_URL
std::string PrivacyPolicyUrl = GLIDEPOT_PRIVACY_POLICY_URL;
#else
std::string PrivacyPolicyUrl = kShippedPrivacyPage;
#endif

void UIPrivacyButton::Open()
{
    Engine::OpenUrlService::Of(Object().GetScene().GetRuntime()).Open(PrivacyPolicyUrl);
}

} // namespace Ostrin::Glidepot::UI
