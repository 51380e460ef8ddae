#include "app/web/open_url_web_client.h"

#include "engine/log/log.h"

#include <cctype>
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

bool IsHttps(const std::string& url)
{
    const std::string scheme = "https://";
    if (url.size() <= scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    return true;
}
} // namespace

namespace Web
{

bool OpenUrlWebClient::OpenUrl(const std::string& url)
{
    if (!Engine::IsWebAddress(url) || !IsHttps(url))
    {
        Engine::Log::Warning("open URL: not an https address, not opened");
        return false;
    }
    return glidepot_open_tab(url.c_str()) != 0;
}

} // namespace Web
