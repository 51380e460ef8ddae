#include "engine/ui/utf8.h"

namespace Engine::Utf8
{

std::vector<char32_t> Decode(const std::string& text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n)
    {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80)
        {
            out.push_back(b);
            ++i;
            continue;
        }
        if ((b & 0xe0) == 0xc0)
        {
            extra = 1;
            c = b & 0x1f;
            minimum = 0x80;
        }
        else if ((b & 0xf0) == 0xe0)
        {
            extra = 2;
            c = b & 0x0f;
            minimum = 0x800;
        }
        else if ((b & 0xf8) == 0xf0)
        {
            extra = 3;
            c = b & 0x07;
            minimum = 0x10000;
        }
        else
        {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k)
        {
            const unsigned char cont = s[i + k];
            if ((cont & 0xc0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cont & 0x3f);
        }
        if (!ok || c < minimum || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t c)
{
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        c = 0xfffd;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    else
    {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

void PopBack(std::string& text)
{
    if (text.empty())
        return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, but at most three, to the lead byte.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80; ++k)
        --i;
    text.erase(i);
}

} // namespace Engine::Utf8
