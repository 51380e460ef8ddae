// The privacy-policy address that the settings panel's button opens, replaceable from the page's script
// for the browser tests and for a publisher trying an address at the console:
//   Module.glidepotSetPrivacyPolicyUrl(url)
// What the button then opens is still up to the open-URL client: an https address or a page of the game's
// own site, in a new tab.
#pragma once

namespace Web
{

void InstallPrivacyPolicyUrlSetter();
// Turns a relative PrivacyPolicyUrl (the shipped page's, by default) into the full address of that page
// beside the game's own.
void ResolvePrivacyPolicyUrl();

} // namespace Web
