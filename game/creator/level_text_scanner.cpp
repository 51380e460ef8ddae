#include "game/creator/level_text_scanner.h"

#include "engine/storage/json.h"
#include "game/creator/level_limits.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

namespace
{
using Data::FieldData;
using Data::LevelData;
using Data::PlayerData;

// Nesting of the whole text that the scanner follows (the general reader refuses deeper texts). The level
// object is depth 1, its lists 2 and their elements 3.
constexpr int s_MaxDepth = Engine::MaxJsonNesting;
// More integer digits than this in a skipped number go to the general reader, so that the scanner never
// has to judge where such a number stops being a finite double.
constexpr int s_MaxSkippedDigits = 100;
// The shortest elements with their comma, {"X":0,"Y":0}, and {"Id":0,"X":0,"Y":0}, : a list reserves room
// for as many elements as the rest of the text could hold, so it never grows while it is read.
constexpr std::size_t s_ShortestField = 14;
constexpr std::size_t s_ShortestPlayer = 21;

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every method answers false as soon as the text leaves what the scanner follows; the caller then drops
// whatever was read so far.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_At(text.data()), m_End(text.data() + text.size()) {}

    bool ReadLevel(LevelData& level)
    {
        SkipSpace();
        if (!Take('{'))
            return false;
        SkipSpace();
        if (Take('}'))
            return AtEndAfterSpace();
        for (;;)
        {
            std::string_view key;
            if (!ReadKeyAndColon(key))
                return false;
            bool read = false;
            if (key == "Fields")
                read = ReadList(level.Fields, s_ShortestField);
            else if (key == "Players")
                read = ReadList(level.Players, s_ShortestPlayer);
            else if (key == "PlayerTargets")
                read = ReadList(level.PlayerTargets, s_ShortestPlayer);
            else
                read = SkipValue(1);
            if (!read)
                return false;
            SkipSpace();
            if (Take('}'))
                return AtEndAfterSpace();
            if (!Take(','))
                return false;
            SkipSpace();
        }
    }

private:
    void SkipSpace()
    {
        while (m_At != m_End && IsSpace(*m_At))
            ++m_At;
    }

    bool Take(char c)
    {
        if (m_At == m_End || *m_At != c)
            return false;
        ++m_At;
        return true;
    }

    bool Next(char c) const { return m_At != m_End && *m_At == c; }

    bool AtEndAfterSpace()
    {
        SkipSpace();
        return m_At == m_End;
    }

    // A string of printable ASCII without escapes; its text is exactly its bytes.
    bool ReadString(std::string_view& text)
    {
        if (!Take('"'))
            return false;
        const char* const start = m_At;
        for (; m_At != m_End; ++m_At)
        {
            const auto c = static_cast<unsigned char>(*m_At);
            if (c == '"')
            {
                text = std::string_view(start, static_cast<std::size_t>(m_At - start));
                ++m_At;
                return true;
            }
            if (c < 0x20 || c >= 0x80 || c == '\\')
                return false;
        }
        return false;
    }

    bool ReadKeyAndColon(std::string_view& key)
    {
        if (!ReadString(key))
            return false;
        SkipSpace();
        if (!Take(':'))
            return false;
        SkipSpace();
        return true;
    }

    // A plain decimal integer of magnitude at most bound: -?(0|[1-9][0-9]*) with no fraction or exponent.
    bool ReadInt(std::int32_t& value, std::int32_t bound)
    {
        const bool negative = Take('-');
        if (m_At == m_End || !IsDigit(*m_At))
            return false;
        std::int64_t magnitude = 0;
        if (*m_At == '0')
            ++m_At;
        else
        {
            int digits = 0;
            for (; m_At != m_End && IsDigit(*m_At); ++m_At)
            {
                if (++digits > 10)
                    return false;
                magnitude = magnitude * 10 + (*m_At - '0');
            }
        }
        if (m_At != m_End && (IsDigit(*m_At) || *m_At == '.' || *m_At == 'e' || *m_At == 'E'))
            return false;
        if (magnitude > bound)
            return false;
        value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
        return true;
    }

    // The form the game's files are written in, {"X":1,"Y":2} and {"Id":1,"X":1,"Y":2} without spaces, read
    // straight through. Anything else, or a value the general loop would refuse, goes back to where it was
    // and leaves the element to that loop, which then gives the same answer.
    bool ReadWrittenElement(std::int32_t* id, std::int32_t& x, std::int32_t& y)
    {
        const char* const start = m_At;
        std::int32_t readId = 0, readX = 0, readY = 0;
        const bool read =
            (id ? SkipWord("{\"Id\":") && ReadInt(readId, LevelLimits::MaxId) && SkipWord(",\"X\":")
                : SkipWord("{\"X\":")) &&
            ReadInt(readX, LevelLimits::MaxCoordinate) && SkipWord(",\"Y\":") &&
            ReadInt(readY, LevelLimits::MaxCoordinate) && Take('}');
        if (!read)
        {
            m_At = start;
            return false;
        }
        if (id)
            *id = readId;
        x = readX;
        y = readY;
        return true;
    }

    // The members of one element. Fields have no Id (id is null): an "Id" there is an unknown key.
    bool ReadElement(std::int32_t* id, std::int32_t& x, std::int32_t& y)
    {
        if (ReadWrittenElement(id, x, y))
            return true;
        if (!Take('{'))
            return false;
        SkipSpace();
        bool hasId = id == nullptr, hasX = false, hasY = false;
        if (!Next('}'))
            for (;;)
            {
                std::string_view key;
                if (!ReadKeyAndColon(key))
                    return false;
                bool read = false;
                if (key == "X")
                    read = hasX = ReadInt(x, LevelLimits::MaxCoordinate);
                else if (key == "Y")
                    read = hasY = ReadInt(y, LevelLimits::MaxCoordinate);
                else if (id != nullptr && key == "Id")
                    read = hasId = ReadInt(*id, LevelLimits::MaxId);
                else
                    read = SkipValue(3);
                if (!read)
                    return false;
                SkipSpace();
                if (!Take(','))
                    break;
                SkipSpace();
            }
        return Take('}') && hasId && hasX && hasY;
    }

    bool ReadElement(FieldData& field) { return ReadElement(nullptr, field.X, field.Y); }
    bool ReadElement(PlayerData& player) { return ReadElement(&player.Id, player.X, player.Y); }

    // A list replaces whatever an earlier key of the same name gave.
    template <class Element>
    bool ReadList(std::vector<Element>& list, std::size_t shortestElement)
    {
        if (!Take('['))
            return false;
        list.clear();
        list.reserve(
            std::min(static_cast<std::size_t>(m_End - m_At) / shortestElement, LevelLimits::MaxEntries));
        SkipSpace();
        if (Take(']'))
            return true;
        for (;;)
        {
            Element element;
            if (list.size() == LevelLimits::MaxEntries || !ReadElement(element))
                return false;
            list.push_back(element);
            SkipSpace();
            if (Take(']'))
                return true;
            if (!Take(','))
                return false;
            SkipSpace();
        }
    }

    bool SkipWord(std::string_view word)
    {
        if (static_cast<std::size_t>(m_End - m_At) < word.size() ||
            std::string_view(m_At, word.size()) != word)
            return false;
        m_At += word.size();
        return true;
    }

    // A number without exponent, so its value is finite whatever its length of fraction.
    bool SkipNumber()
    {
        Take('-');
        if (m_At == m_End || !IsDigit(*m_At))
            return false;
        if (*m_At == '0')
            ++m_At;
        else
        {
            int digits = 0;
            for (; m_At != m_End && IsDigit(*m_At); ++m_At)
                if (++digits > s_MaxSkippedDigits)
                    return false;
        }
        if (Take('.'))
        {
            if (m_At == m_End || !IsDigit(*m_At))
                return false;
            while (m_At != m_End && IsDigit(*m_At))
                ++m_At;
        }
        return m_At == m_End || (*m_At != 'e' && *m_At != 'E');
    }

    // Any JSON value that stands inside outerDepth containers, checked against the grammar and dropped.
    // Walks nested values with a bit per open container (set for an object) instead of recursion.
    bool SkipValue(int outerDepth)
    {
        static_assert(s_MaxDepth <= 64, "one bit of objects per open container");
        std::uint64_t objects = 0;
        int depth = 0;
        for (;;)
        {
            std::string_view text;
            switch (m_At == m_End ? '\0' : *m_At)
            {
            case '{':
            case '[':
            {
                if (outerDepth + depth == s_MaxDepth)
                    return false;
                const bool object = *m_At == '{';
                ++m_At;
                SkipSpace();
                if (Take(object ? '}' : ']'))
                    break;
                const std::uint64_t bit = std::uint64_t{1} << depth;
                objects = object ? objects | bit : objects & ~bit;
                ++depth;
                if (object && !ReadKeyAndColon(text))
                    return false;
                continue;
            }
            case '"':
                if (!ReadString(text))
                    return false;
                break;
            case 't':
                if (!SkipWord("true"))
                    return false;
                break;
            case 'f':
                if (!SkipWord("false"))
                    return false;
                break;
            case 'n':
                if (!SkipWord("null"))
                    return false;
                break;
            default:
                if (!SkipNumber())
                    return false;
                break;
            }
            // A value has ended: close the containers it ends, or move on to the next value.
            for (;;)
            {
                if (depth == 0)
                    return true;
                SkipSpace();
                const bool object = (objects >> (depth - 1)) & 1;
                if (Take(object ? '}' : ']'))
                {
                    --depth;
                    continue;
                }
                if (!Take(','))
                    return false;
                SkipSpace();
                if (object && !ReadKeyAndColon(text))
                    return false;
                break;
            }
        }
    }

    const char* m_At;
    const char* const m_End;
};
} // namespace

std::optional<LevelData> LevelTextScanner::Scan(std::string_view text)
{
    if (text.size() > LevelLimits::MaxTextBytes)
        return std::nullopt;
    std::optional<LevelData> level(std::in_place);
    if (!Scanner(text).ReadLevel(*level))
        level.reset();
    return level;
}

} // namespace Ostrin::Glidepot::Creator
