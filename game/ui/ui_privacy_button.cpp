#include "game/ui/ui_privacy_button.h"

#include "engine/clients/open_url/open_url_service.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

#ifndef GLIDEPOT_PRIVACY_POLICY_URL
// No publisher has given one: the maker's placeholder page.
#define GLIDEPOT_PRIVACY_POLICY_URL "https://glidepot.example/privacy"
#endif

namespace Ostrin::Glidepot::UI
{

std::string PrivacyPolicyUrl = GLIDEPOT_PRIVACY_POLICY_URL;

void UIPrivacyButton::Open()
{
    Engine::OpenUrlService::Of(Object().GetScene().GetRuntime()).Open(PrivacyPolicyUrl);
}

} // namespace Ostrin::Glidepot::UI
