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
// clang-format on
} // namespace

namespace Web
{

bool OpenUrlWebClient::OpenUrl(const std::string& url)
{
    if (!Engine::IsSecureWebAddress(url))
    {
        Engine::Log::Warning("open URL: not an https address, not opened");
        return false;
    }
    return glidepot_open_tab(url.c_str()) != 0;
}

} // namespace Web
