/*
 * Reads, repairs and writes UTF-8. SequenceAt alone decides what is well-formed; Decode and
 * EscapeMalformed walk the text by its answer, moving on by the length found or by one byte when
 * it is 0, so they always advance. Append encodes one code point, and PopBack looks for a lead
 * byte from the end without validating.
 */
#include "engine/ui/utf8.h"

namespace Engine::Utf8
{

std::size_t SequenceAt(std::string_view text, std::size_t at)
{
    // Reads past the end give 0, which is not a continuation byte, so a cut-off sequence fails the
    // tail checks without separate bounds tests.
    const auto byte = [&](std::size_t k)
    { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const auto tail = [&](std::size_t k) { return (byte(k) & 0xc0u) == 0x80u; };
    const unsigned b = byte(at);
    const unsigned next = byte(at + 1);
    if (at >= text.size())
        return 0;
    if (b < 0x80)
        return 1;
    // Leads 0xc0 and 0xc1 could only encode values below 0x80, so they fall through to 0, as do
    // stray continuation bytes.
    if (b >= 0xc2 && b <= 0xdf)
        return tail(at + 1) ? 2 : 0;
    if (b >= 0xe0 && b <= 0xef)
    {
        // After 0xe0, a second byte below 0xa0 would give a value under 0x800; after 0xed, one
        // from 0xa0 up would give 0xd800 or more.
        const bool overlong = b == 0xe0 && next < 0xa0;
        const bool surrogate = b == 0xed && next >= 0xa0;
        return tail(at + 1) && tail(at + 2) && !overlong && !surrogate ? 3 : 0;
    }
    if (b >= 0xf0 && b <= 0xf4)
    {
        // The same idea at both ends of the range: below 0x10000 after 0xf0, above 0x10ffff after
        // 0xf4.
        const bool overlong = b == 0xf0 && next < 0x90;
        const bool beyond = b == 0xf4 && next >= 0x90;
        return tail(at + 1) && tail(at + 2) && tail(at + 3) && !overlong && !beyond ? 4 : 0;
    }
    return 0;
}

std::vector<char32_t> Decode(const std::string& text)
{
    // Indexed by sequence length: the payload bits of the lead byte. Entry 0 is a filler, as
    // length 0 is handled before the lookup.
    static constexpr unsigned char s_LeadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t length = SequenceAt(text, i);
        if (length == 0)
        {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // For e2 82 ac: 0x2, then 0x82, then 0x20ac, each step adding six bits.
        char32_t c = static_cast<unsigned char>(text[i]) & s_LeadBits[length];
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string EscapeMalformed(const std::string& text)
{
    static constexpr char s_Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        if (const std::size_t length = SequenceAt(text, i))
        {
            out.append(text, i, length);
            i += length;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += s_Hex[b >> 4];
        out += s_Hex[b & 0xf];
    }
    return out;
}

void Append(std::string& out, char32_t c)
{
    // Surrogates and values past the last code point have no valid encoding, so the replacement
    // character is written instead.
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
