// The privacy-policy button: opens PrivacyPolicyUrl in the system's web browser through the runtime's
// open-URL client, which refuses anything but a web address.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace Ostrin::Glidepot::UI
{

// The privacy page that ships with the game: privacy.html beside the web page, and a local copy of the
// same page in the desktop build. A relative address; each frontend turns it into its own full one.
inline constexpr const char* kShippedPrivacyPage = "privacy.html";

// The privacy-policy page: a setting of the build, given by whoever publishes the game (at configure
// time through the GLIDEPOT_PRIVACY_POLICY_URL cache variable), else the shipped page. A frontend or a
// test may replace it before the button is pressed.
extern std::string PrivacyPolicyUrl;

class UIPrivacyButton : public Engine::Component
{
public:
    // For the button.
    void Open();
};

} // namespace Ostrin::Glidepot::UI
