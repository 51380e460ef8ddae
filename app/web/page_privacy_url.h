// The privacy-policy address that the settings panel's button opens, replaceable from the page's script
// for the browser tests and for a publisher trying an address at the console:
//   Module.glidepotSetPrivacyPolicyUrl(url)
// What the button then opens is still up to the open-URL client: an https address only, in a new tab.
#pragma once

namespace Web
{

void InstallPrivacyPolicyUrlSetter();

} // namespace Web
