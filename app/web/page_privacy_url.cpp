/*
 * Adds a function to Module through which a script on the page replaces the game's
 * PrivacyPolicyUrl.
 */
#include "app/web/page_privacy_url.h"

#include "game/ui/ui_privacy_button.h"

#include <emscripten/emscripten.h>

namespace
{
// clang-format off
EM_JS(void, glidepot_install_privacy_url_setter, (), {
    Module.glidepotSetPrivacyPolicyUrl = function(url) {
        var size = lengthBytesUTF8(url) + 1;
        var text = _malloc(size);
        stringToUTF8(url, text, size);
        _glidepot_set_privacy_policy_url(text);
        _free(text);
    };
});
// clang-format on
} // namespace

// The text is valid only during this call: the script allocates it beforehand and frees it right
// after.
extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_set_privacy_policy_url(const char* url)
{
    Ostrin::Glidepot::UI::PrivacyPolicyUrl = url;
}

namespace Web
{

void InstallPrivacyPolicyUrlSetter()
{
    glidepot_install_privacy_url_setter();
}

} // namespace Web
