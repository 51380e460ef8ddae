/*
 * Packs a level record into short text that can sit in an address, and unpacks it again. Encode
 * writes cells, balls and targets as bytes through Writer, appends a checksum and spells the
 * result in base64url behind the version. Decode peels the same layers off in reverse, checking
 * each before it opens the next, so Reader only walks bytes whose checksum matched. Both sides
 * keep a running cell position that starts at 0,0, so a change to the step arithmetic on one side
 * needs the same change on the other. Failed checks leave through Refuse, which throws.
 */
#include "game/creator/level_link.h"

#include "engine/storage/json.h"
#include "game/creator/level_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

namespace
{
using Data::LevelData;
using Data::PlayerData;
using Bytes = std::vector<std::uint8_t>;

// A character's position is its six-bit value. The set holds no '.', '#' or '&', so the separators
// that Decode and LinkText search for cannot turn up inside the encoded bytes.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kSmallStep = 7;
// 15 values per axis give 15 * 15 = 225 one-byte steps, 0 to 224, which leaves 255 free as the
// large-step mark. A small step of 8 would need 17 * 17 = 289 values and no longer fit a byte.
constexpr int kStepSpan = 2 * kSmallStep + 1;
constexpr std::uint8_t kLargeStep = 255;

// Being noreturn, it lets functions such as Reader::Unsigned end in a refusal without a return
// value.
[[noreturn]] void Refuse(const std::string& why)
{
    throw Engine::DataError("This level link cannot be opened: " + why);
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
    {
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in without a branch.
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer
{
public:
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
    // 0x02. The loop tests at its end so that 0 still takes one byte.
    void Unsigned(std::uint64_t v)
    {
        do
        {
            const auto low = static_cast<std::uint8_t>(v & 0x7f);
            v >>= 7;
            m_Bytes.push_back(v ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (v);
    }
    // Puts the sign in the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    void Signed(std::int64_t v)
    {
        Unsigned(v < 0 ? (static_cast<std::uint64_t>(-(v + 1)) << 1) | 1u
                       : static_cast<std::uint64_t>(v) << 1);
    }
    void Byte(std::uint8_t b) { m_Bytes.push_back(b); }
    Bytes& Data() { return m_Bytes; }

private:
    Bytes m_Bytes;
};

class Reader
{
public:
    explicit Reader(const Bytes& bytes) : m_Bytes(bytes) {}

    std::uint64_t Unsigned()
    {
        std::uint64_t v = 0;
        // Ten groups cover 64 bits; if the tenth byte still announces another, the number is
        // refused rather than shifted out of range.
        for (int shift = 0; shift < 64; shift += 7)
        {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        Refuse("a number in it is too long");
    }
    std::int64_t Signed()
    {
        const std::uint64_t u = Unsigned();
        // Undoes Writer::Signed: 3 gives -1 - 1 = -2.
        return (u & 1u) ? -static_cast<std::int64_t>(u >> 1) - 1 : static_cast<std::int64_t>(u >> 1);
    }
    std::uint8_t Byte()
    {
        if (m_At >= m_Bytes.size())
            Refuse("it ends too early (a part of it is missing)");
        return m_Bytes[m_At++];
    }
    std::size_t Left() const { return m_Bytes.size() - m_At; }

private:
    // Not owned: the bytes must outlive the reader, as payload does in Decode.
    const Bytes& m_Bytes;
    std::size_t m_At = 0;
};

// Takes 64 bits so that the range is tested before the value is narrowed.
std::int32_t Bounded(std::int64_t v, std::int32_t bound, const char* what)
{
    if (v < -bound || v > bound)
        Refuse(std::string("a ") + what + " lies beyond " + std::to_string(bound));
    return static_cast<std::int32_t>(v);
}

// A step between two cells of the level: never more than across the largest board.
std::int64_t Step(std::int64_t v)
{
    // Limiting the step also keeps the running sum small: the position before it is within one
    // bound and the step within two.
    if (v < -2 * std::int64_t{LevelLimits::MaxCoordinate} || v > 2 * std::int64_t{LevelLimits::MaxCoordinate})
        Refuse("a cell lies beyond " + std::to_string(LevelLimits::MaxCoordinate));
    return v;
}

// Both checks come before the caller sizes a vector by the result, so a short text cannot ask for
// a huge allocation.
std::size_t Count(Reader& in, const char* what)
{
    const std::uint64_t n = in.Unsigned();
    // Every entry takes at least one byte, so a count beyond what is left is a broken text.
    if (n > LevelLimits::MaxEntries)
        Refuse(std::string("it holds more ") + what + " than a level may");
    if (n > in.Left())
        Refuse("it ends too early (a part of it is missing)");
    return static_cast<std::size_t>(n);
}

// Markers hold absolute cells, not steps. ReadMarkers must read Id, X and Y in this same order.
void WriteMarkers(Writer& out, const std::vector<PlayerData>& markers)
{
    out.Unsigned(markers.size());
    for (const PlayerData& m : markers)
    {
        out.Signed(m.Id);
        out.Signed(m.X);
        out.Signed(m.Y);
    }
}

std::vector<PlayerData> ReadMarkers(Reader& in, const char* what)
{
    std::vector<PlayerData> markers(Count(in, what));
    for (PlayerData& m : markers)
    {
        m.Id = Bounded(in.Signed(), LevelLimits::MaxId, "colour number");
        m.X = Bounded(in.Signed(), LevelLimits::MaxCoordinate, "cell");
        m.Y = Bounded(in.Signed(), LevelLimits::MaxCoordinate, "cell");
    }
    return markers;
}

std::string Base64Url(const Bytes& bytes)
{
    std::string text;
    // Rounds up to the exact length without padding: 1, 2 and 3 bytes give 2, 3 and 4 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1)
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            group |= bytes[i + 2];
        // n bytes need n + 1 characters. Bytes absent from the last group count as zero, which is
        // why the decoder can insist on zero leftover bits.
        for (std::size_t k = 0; k < n + 1; ++k)
            text += kAlphabet[(group >> (18 - 6 * k)) & 0x3f];
    }
    return text;
}

Bytes FromBase64Url(std::string_view text)
{
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    // A single leftover character carries six bits, too few for a byte, so no encoded text has
    // this length.
    if (text.size() % 4 == 1)
        Refuse("it is cut off or has extra characters");
    Bytes bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text)
    {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0)
            Refuse("it holds characters a level link never holds");
        // Old bits are never cleared; they drift out at the top, and only the lowest bits count.
        // Over four characters the count runs 6, 12 to 4, 10 to 2, 8 to 0, giving three bytes.
        group = (group << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xff));
        }
    }
    // The bits left over are zero in every text the encoder makes.
    if (bits > 0 && (group & ((1u << bits) - 1)) != 0)
        Refuse("it is cut off or has extra characters");
    return bytes;
}

// The link text within what was pasted or opened.
std::string_view LinkText(std::string_view text)
{
    // The result is a view into the caller's text. For example, "index.html#level=1.AAAA&x=2"
    // yields "1.AAAA".
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
        text.remove_prefix(hash + 1);
    if (text.substr(0, LevelLink::FragmentKey.size()) == LevelLink::FragmentKey)
        text.remove_prefix(LevelLink::FragmentKey.size());
    // A fragment may carry more keys after '&'.
    if (const std::size_t amp = text.find('&'); amp != std::string_view::npos)
        text = text.substr(0, amp);
    return text;
}
} // namespace

std::string LevelLink::Encode(const LevelData& level)
{
    Writer out;
    out.Unsigned(level.Fields.size());
    // 64-bit positions keep the difference of two 32-bit coordinates from overflowing.
    std::int64_t x = 0, y = 0;
    for (const Data::FieldData& f : level.Fields)
    {
        const std::int64_t dx = f.X - x, dy = f.Y - y;
        // A step of (1, 0) becomes 8 * 15 + 7 = 127, and a repeated cell, step (0, 0), becomes
        // 112.
        if (dx >= -kSmallStep && dx <= kSmallStep && dy >= -kSmallStep && dy <= kSmallStep)
            out.Byte(static_cast<std::uint8_t>((dx + kSmallStep) * kStepSpan + (dy + kSmallStep)));
        else
        {
            out.Byte(kLargeStep);
            out.Signed(dx);
            out.Signed(dy);
        }
        x = f.X;
        y = f.Y;
    }
    WriteMarkers(out, level.Players);
    WriteMarkers(out, level.PlayerTargets);
    Bytes& bytes = out.Data();
    // Taken before the four checksum bytes are appended, since Decode computes it over the body
    // alone.
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return std::string(Version) + "." + Base64Url(bytes);
}

std::string LevelLink::Fragment(const LevelData& level)
{
    return std::string(FragmentKey) + Encode(level);
}

LevelData LevelLink::Decode(std::string_view pasted)
{
    const std::string_view text = LinkText(pasted);
    if (text.empty())
        Refuse("it is empty");
    // Measured after LinkText has cut away the address, so a long address does not count against
    // the limit.
    if (text.size() > MaxTextLength)
        Refuse("it is " + std::to_string(text.size()) + " characters long; a level link has at most " +
               std::to_string(MaxTextLength));
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        Refuse("it is not a level link");
    if (text.substr(0, dot) != Version)
        Refuse("it was made by another version of the game (version " +
               std::string(text.substr(0, std::min<std::size_t>(dot, 8))) + ")");
    const Bytes bytes = FromBase64Url(text.substr(dot + 1));
    // Without this the subtraction below would wrap around.
    if (bytes.size() < 4)
        Refuse("it is cut off");
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t stored = (std::uint32_t{bytes[body]} << 24) | (std::uint32_t{bytes[body + 1]} << 16) |
                                 (std::uint32_t{bytes[body + 2]} << 8) | bytes[body + 3];
    if (Crc32(bytes.data(), body) != stored)
        Refuse("it was changed or cut off on the way (its check does not match)");
    // Leaves the checksum out, so that Reader cannot take it for level data and the leftover check
    // at the end works.
    const Bytes payload(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(body));
    Reader in(payload);
    LevelData level;
    level.Fields.resize(Count(in, "floor cells"));
    std::int64_t x = 0, y = 0;
    for (Data::FieldData& f : level.Fields)
    {
        const std::uint8_t b = in.Byte();
        if (b == kLargeStep)
        {
            x += Step(in.Signed());
            y += Step(in.Signed());
        }
        else if (b < kStepSpan * kStepSpan)
        {
            // The inverse of Encode's packing: 127 gives 127 / 15 - 7 = 1 and 127 % 15 - 7 = 0.
            x += b / kStepSpan - kSmallStep;
            y += b % kStepSpan - kSmallStep;
        }
        else
            Refuse("it holds a step no level link holds");
        // Checked for each cell before the next step is added, which keeps x and y bounded
        // throughout the loop.
        f.X = Bounded(x, LevelLimits::MaxCoordinate, "cell");
        f.Y = Bounded(y, LevelLimits::MaxCoordinate, "cell");
    }
    level.Players = ReadMarkers(in, "balls");
    level.PlayerTargets = ReadMarkers(in, "targets");
    if (in.Left() != 0)
        Refuse("it has extra data at its end");
    return level;
}

// Decode does not call this: a level may decode properly and still not be playable. Only floor
// cells are measured, and without any the extent counts as one cell.
std::optional<std::string> LevelLink::PlayProblem(const LevelData& level)
{
    if (level.Players.empty() || level.PlayerTargets.empty())
        return std::string("its level has no balls or no targets");
    std::int32_t minX = level.Fields.empty() ? 0 : level.Fields[0].X, maxX = minX;
    std::int32_t minY = level.Fields.empty() ? 0 : level.Fields[0].Y, maxY = minY;
    for (const Data::FieldData& f : level.Fields)
    {
        minX = std::min(minX, f.X);
        maxX = std::max(maxX, f.X);
        minY = std::min(minY, f.Y);
        maxY = std::max(maxY, f.Y);
    }
    // The difference is one less than the number of cells: columns 0 to 19 differ by 19 and fit, 0
    // to 20 are 21 cells and do not.
    if (maxX - minX >= MaxBoardSide || maxY - minY >= MaxBoardSide)
        return "its board is " + std::to_string(maxX - minX + 1) + " x " + std::to_string(maxY - minY + 1) +
               " cells; the game shows at most " + std::to_string(MaxBoardSide) + " x " +
               std::to_string(MaxBoardSide);
    return std::nullopt;
}

} // namespace Ostrin::Glidepot::Creator
