// An open-URL client with no browser: it keeps the addresses it was asked to open, for tests and the
// headless runner.
#pragma once

#include "engine/clients/open_url/open_url_client.h"

#include <string>
#include <vector>

namespace Engine
{

class OpenUrlRecorder : public Castable<OpenUrlRecorder, IOpenUrlClient>
{
public:
    bool OpenUrl(const std::string& url) override
    {
        m_Opened.push_back(url);
        return true;
    }

    // Every address handed over, oldest first.
    const std::vector<std::string>& Opened() const { return m_Opened; }
    void Clear() { m_Opened.clear(); }

private:
    std::vector<std::string> m_Opened;
};

} // namespace Engine
