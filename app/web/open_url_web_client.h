// Opens a web page in a new browser tab, away from the game (no opener link back to it). Only https
// addresses are opened: a page served over https must not send its player to a plain http one.
#pragma once

#include "engine/clients/open_url/open_url_client.h"

namespace Web
{

class OpenUrlWebClient : public Engine::IOpenUrlClient
{
public:
    // False (with a warning) for anything but an https web address, or when the browser blocked the tab.
    bool OpenUrl(const std::string& url) override;
};

} // namespace Web
