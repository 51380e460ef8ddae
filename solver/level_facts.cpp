/*
 * Packs an ascending list of position keys into a compact byte string, unpacks it by summing the
 * stored differences, and finds a level's table entry by name and content hash.
 */
#include "solver/level_facts.h"

namespace Ostrin::Glidepot::Solver
{

std::string EncodeKeys(const std::vector<PositionKey>& ascending)
{
    std::string text;
    PositionKey last = 0;
    for (const PositionKey key : ascending)
    {
        PositionKey delta = key - last;
        last = key;
        // Seven bits go into a byte, low bits first, with the top bit set while more follow: 300
        // becomes 0xAC 0x02. A difference of 0 still takes one byte.
        do
        {
            const auto low = static_cast<unsigned char>(delta & 0x7f);
            delta >>= 7;
            text.push_back(static_cast<char>(delta ? low | 0x80 : low));
        } while (delta);
    }
    return text;
}

bool DecodeKeys(std::string_view text, std::vector<PositionKey>& keys)
{
    keys.clear();
    PositionKey last = 0, delta = 0;
    std::int32_t shift = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (shift >= 128)
            return false;
        delta |= PositionKey(byte & 0x7f) << shift;
        shift += 7;
        if (byte & 0x80)
            continue;
        last += delta;
        keys.push_back(last);
        delta = 0;
        shift = 0;
    }
    return shift == 0;
}

const LevelFacts* FindFacts(std::span<const LevelFacts> table, std::string_view name, std::uint64_t hash)
{
    // The first entry with the name decides: another hash gives null.
    for (const LevelFacts& facts : table)
        if (facts.Name == name)
            return facts.ContentHash == hash ? &facts : nullptr;
    return nullptr;
}

} // namespace Ostrin::Glidepot::Solver
