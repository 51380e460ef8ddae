// The runtime's current open-URL client. An OpenUrlRecorder until a frontend sets its own, so the
// headless runner and each test's fresh Runtime never start a browser. Open() is the one way the game
// opens a page: it refuses anything but a web address before the client sees it.
//
// The trace records each address handed over as {"ev":"open-url","url":...}.
#pragma once

#include "engine/clients/open_url/open_url_client.h"
#include "engine/clients/open_url/open_url_recorder.h"
#include "engine/core/runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class OpenUrlService : public RuntimeService
{
public:
    explicit OpenUrlService(Runtime&) : m_Client(std::make_shared<OpenUrlRecorder>()) {}
    static OpenUrlService& Of(Runtime& runtime) { return runtime.Service<OpenUrlService>(); }

    IOpenUrlClient& Client() const { return *m_Client; }
    // Null puts a fresh recorder back.
    void SetClient(std::shared_ptr<IOpenUrlClient> client)
    {
        m_Client = client ? std::move(client) : std::make_shared<OpenUrlRecorder>();
    }
    // The current client when it is a recorder (the default), else null.
    OpenUrlRecorder* Recorder() const { return Cast<OpenUrlRecorder>(m_Client.get()); }

    // Hands a web address, or a local page registered below, to the client; a warning and false for
    // anything else, or when the client could not start the opening.
    bool Open(const std::string& url);
    // A page of the game's own on this machine (a file: address the frontend wrote itself), which Open
    // then passes on as it does a web address. Only that exact address.
    void AllowLocalPage(std::string url) { m_LocalPages.push_back(std::move(url)); }
    bool IsLocalPage(const std::string& url) const;

private:
    std::shared_ptr<IOpenUrlClient> m_Client;
    std::vector<std::string> m_LocalPages;
};

} // namespace Engine
