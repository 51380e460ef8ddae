/*
 * Passes the game's status to the page's Module.glidepotStatus as a kind and a text, dropping it
 * when the page defines no such function, and reads the browser's clock.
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

double Now()
{
    return emscripten_get_now();
}

} // namespace Web::Page
