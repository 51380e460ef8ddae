#include "app/web/open_url_web_client.h"

#include "engine/log/log.h"

#include <emscripten/emscripten.h>

namespace
{
// clang-format off
// With noopener the browser answers null even when the tab opened; only an exception means it did not.
EM_JS(int, glidepot_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});
// Whether a full address is on this page's own site (scheme, host and port).
EM_JS(int, glidepot_same_origin, (const char* url), {
    try {
        return new URL(UTF8ToString(url)).origin === location.origin ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on
} // namespace

namespace Web
{

bool OpenUrlWebClient::OpenUrl(const std::string& url)
{
    // An https address, or a page of the game's own site (its privacy page, also served over plain http
    // by a local server).
    const bool ownSite = Engine::IsWebAddress(url) && glidepot_same_origin(url.c_str()) != 0;
    if (!Engine::IsSecureWebAddress(url) && !ownSite)
    {
        Engine::Log::Warning("open URL: not an https address, not opened");
        return false;
    }
    return glidepot_open_tab(url.c_str()) != 0;
}

} // namespace Web
