// Reads a text from the page's own site without blocking (the browser's fetch, which the site's service
// worker may answer from its cache). The page may have started the request for a url already while the
// game was loading (Module.glidepotPrefetch); the first read of that url then takes its answer.
#pragma once

#include <functional>
#include <string>

namespace Web
{

// status is the HTTP status (0 when the request failed without one); body is the text on success (2xx).
// done runs later, on the page's thread, never inside this call.
void FetchText(const std::string& url, std::function<void(int status, std::string body)> done);

} // namespace Web
