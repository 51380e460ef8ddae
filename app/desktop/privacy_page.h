// The privacy page that ships with the game (assets/privacy.html), compiled into the desktop build: the
// settings panel's privacy button opens a local copy of it when the build names no other address.
#pragma once

namespace Desktop
{

extern const char* const PrivacyPageHtml;

} // namespace Desktop
