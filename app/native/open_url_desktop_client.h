// Opens web pages on a Linux desktop through xdg-open. The program is started directly with an argument
// vector (posix_spawnp), never through a shell, so no character of an address is ever interpreted; and
// only addresses that IsWebAddress accepts are passed on. The child is reaped on a small thread of its
// own, so no zombie is left behind and the caller never waits for the browser.
#pragma once

#include "engine/clients/open_url/open_url_client.h"

#include <string>
#include <vector>

namespace Native
{

class OpenUrlDesktopClient : public Engine::IOpenUrlClient
{
public:
    // program is looked up on PATH unless it holds a '/'.
    explicit OpenUrlDesktopClient(std::string program = "xdg-open") : m_Program(std::move(program)) {}

    // False for an address that is neither a web address nor an allowed local page, or when the program
    // could not be started.
    bool OpenUrl(const std::string& url) override;
    // A file: address of a page the game wrote itself, opened as a web address is (that address only).
    void AllowLocalPage(std::string url) { m_LocalPages.push_back(std::move(url)); }

private:
    std::string m_Program;
    std::vector<std::string> m_LocalPages;
};

} // namespace Native
