// The client that asks the system to show a web page in the default browser. Implementations:
// OpenUrlRecorder (headless runner and tests: nothing opens), the desktop's client (app/native), and the
// web frontend's window.open. The runtime's current client is OpenUrlService::Client(); the service
// refuses anything that IsWebAddress rejects before a client sees it.
#pragma once

#include "engine/core/cast.h"

#include <string>
#include <string_view>

namespace Engine
{

class IOpenUrlClient : public CastRoot
{
public:
    ~IOpenUrlClient() override = default;

    // Hands a web address to the system; false when that could not be started. The page itself may still
    // fail to load afterwards: nothing reports that back.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// An absolute http or https address (scheme in any case) with a host, made only of the printable ASCII
// characters that an address may hold (no spaces, quotes, angle brackets, braces, backslash, caret,
// backquote or bar). Everything else (file:, javascript:, a bare path, an option-like "-x", text
// with control characters) is refused, so nothing but a web page ever reaches the system's opener.
bool IsWebAddress(std::string_view url);

// A web address (above) whose scheme is https, in any case: what a browser page may open in a new tab.
bool IsSecureWebAddress(std::string_view url);

} // namespace Engine
