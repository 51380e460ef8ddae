/*
 * Sends each message to the page as a kind and a text through one JavaScript hook, and drops it
 * silently when the page has not defined Module.glidepotStatus.
 */
#include "app/web/page.h"

#include <emscripten/emscripten.h>

namespace
{
// clang-format off
EM_JS(void, glidepot_page_status, (const char* kind, const char* text), {
    if (Module.glidepotStatus)
        Module.glidepotStatus(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on
} // namespace

namespace Web::Page
{

void ReportReady()
{
    glidepot_page_status("ready", "");
}

void ReportFailure(const std::string& message)
{
    glidepot_page_status("failed", message.c_str());
}

void ShowNotice(const std::string& message)
{
    glidepot_page_status("notice", message.c_str());
}

void ReportLinkDone()
{
    // Like "ready", this kind carries no text.
    glidepot_page_status("link-done", "");
}

double Now()
{
    return emscripten_get_now();
}

} // namespace Web::Page
