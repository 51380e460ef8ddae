/*
 * Lets the page's script replace the global PrivacyPolicyUrl and turns a relative one into a full
 * address in place. The setter stores the script's text unresolved; only ResolvePrivacyPolicyUrl
 * consults the page's base address. Texts cross from JavaScript in malloc'ed UTF-8 buffers, each
 * freed once C++ has copied it.
 */
#include "app/web/page_privacy_url.h"

#include "engine/clients/open_url/open_url_client.h"
#include "game/ui/ui_privacy_button.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <string>

namespace
{
// clang-format off
EM_JS(void, glidepot_install_privacy_url_setter, (), {
    Module.glidepotSetPrivacyPolicyUrl = function(url) {
        // One byte more for the closing NUL: "é" takes 2 bytes in UTF-8, so size is 3.
        var size = lengthBytesUTF8(url) + 1;
        var text = _malloc(size);
        stringToUTF8(url, text, size);
        _glidepot_set_privacy_policy_url(text);
        _free(text);
    };
});
// The address url names from this page, or null where it names none.
EM_JS(char*, glidepot_resolve_address, (const char* url), {
    try {
        var href = new URL(UTF8ToString(url), document.baseURI).href;
        var size = lengthBytesUTF8(href) + 1;
        var text = _malloc(size);
        stringToUTF8(href, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_set_privacy_policy_url(const char* url)
{
    // The assignment copies the text, so the caller may free its buffer right after.
    Ostrin::Glidepot::UI::PrivacyPolicyUrl = url;
}

namespace Web
{

void InstallPrivacyPolicyUrlSetter()
{
    glidepot_install_privacy_url_setter();
}

void ResolvePrivacyPolicyUrl()
{
    std::string& url = Ostrin::Glidepot::UI::PrivacyPolicyUrl;
    if (Engine::IsWebAddress(url))
        return;
    // Null means the address could not be resolved, and url then stays as it was.
    if (char* resolved = glidepot_resolve_address(url.c_str()))
    {
        url = resolved;
        std::free(resolved);
    }
}

} // namespace Web
