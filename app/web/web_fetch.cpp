/*
 * Gives a request a number, keeps its callback in a table under it and lets the browser do the
 * read. The promise chain then calls back into C++ with that number, a status and the text. A
 * failed request ends in the same call with status 0, so its callback runs too.
 */
#include "app/web/web_fetch.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <map>

namespace
{
std::map<int, std::function<void(int, std::string)>> s_Pending;
int s_NextRequest = 1;

// clang-format off
EM_JS(void, glidepot_fetch_text, (const char* url, int request), {
    var address = UTF8ToString(url);
    var prefetched = Module.glidepotPrefetch && Module.glidepotPrefetch[address];
    if (prefetched)
        delete Module.glidepotPrefetch[address];
    var response = prefetched || fetch(address, { cache: 'no-cache' });
    response
        .then(function(r) {
            return r.ok ? r.text().then(function(t) { return [r.status, t]; }) : [r.status, ""];
        })
        .catch(function() { return [0, ""]; })
        .then(function(result) {
            // The text crosses as a malloc'd UTF-8 copy, with one byte more for the terminator;
            // glidepot_fetch_done frees it.
            var size = lengthBytesUTF8(result[1]) + 1;
            var buffer = _malloc(size);
            stringToUTF8(result[1], buffer, size);
            _glidepot_fetch_done(request, result[0], buffer);
        });
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_fetch_done(int request, int status, char* body)
{
    std::string text(body);
    std::free(body);
    auto it = s_Pending.find(request);
    if (it == s_Pending.end())
        return;
    // Moved out and erased before the call, so done may start another FetchText that changes the
    // table.
    auto done = std::move(it->second);
    s_Pending.erase(it);
    done(status, std::move(text));
}

namespace Web
{

void FetchText(const std::string& url, std::function<void(int status, std::string body)> done)
{
    const int request = s_NextRequest++;
    s_Pending.emplace(request, std::move(done));
    glidepot_fetch_text(url.c_str(), request);
}

} // namespace Web
