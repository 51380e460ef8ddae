#include "engine/clients/open_url/open_url_service.h"

#include "engine/log/log.h"
#include "engine/log/trace.h"

#include <algorithm>

namespace Engine
{

namespace
{
// The refused text as it can be shown on one log line: control and non-ASCII bytes become '?', and a
// long text is cut.
std::string Printable(const std::string& text)
{
    constexpr std::size_t kMaxShown = 200;
    std::string shown = text.substr(0, kMaxShown);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = '?';
    return text.size() > kMaxShown ? shown + "..." : shown;
}
} // namespace

bool OpenUrlService::IsLocalPage(const std::string& url) const
{
    return std::find(m_LocalPages.begin(), m_LocalPages.end(), url) != m_LocalPages.end();
}

bool OpenUrlService::Open(const std::string& url)
{
    if (!IsWebAddress(url) && !IsLocalPage(url))
    {
        Log::Warning("open URL: not a web address, not opened: \"" + Printable(url) + "\"");
        return false;
    }
    Trace::Emit("open-url", {{"url", url}});
    return m_Client->OpenUrl(url);
}

} // namespace Engine
