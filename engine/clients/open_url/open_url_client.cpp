#include "engine/clients/open_url/open_url_client.h"

#include <cctype>

namespace Engine
{

namespace
{
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool IsHostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
           c == ']';
}
} // namespace

bool IsWebAddress(std::string_view url)
{
    // Printable ASCII without the characters that RFC 3986 never allows in an address (a space and
    // " < > \ ^ ` { | }); a real address percent-encodes them.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f ||
            std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos)
            return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // The authority ends at the path, query or fragment. User information ("name@") is refused: it only
    // serves to disguise the host a player would be sent to.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    bool anyAlnum = false;
    for (char c : host)
    {
        if (!IsHostCharacter(c))
            return false;
        anyAlnum = anyAlnum || std::isalnum(static_cast<unsigned char>(c));
    }
    return anyAlnum;
}

bool IsSecureWebAddress(std::string_view url)
{
    return IsWebAddress(url) && StartsWithNoCase(url, "https://");
}

} // namespace Engine
