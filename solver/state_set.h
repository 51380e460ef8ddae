// The set of positions the search has reached: positions are numbered in the order they were found, their
// keys live in one array, and an open-addressing table of those numbers (linear probing, at most half
// full, or three quarters once it is large) finds a key's number. Nothing is allocated per position; the
// key array and the table grow with the positions found (the table doubles as it fills), so a small
// level holds little.
//
// A slot of the table is one 64-bit word, so a look-up costs one cache miss, not two. When the key and
// the largest number fit in it together, the slot holds both and answers alone; otherwise it holds the
// number and 32 bits of the key's hash, and the key array is read only when those bits match. A search
// hashes and prefetches the slots of a position's successors before it inserts them, so their misses
// overlap.
#pragma once

#include "solver/large_block.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

template <class Key>
class StateSet
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // keyBits: the bits a key uses; mostStates: the most keys the set will be asked to hold.
    explicit StateSet(std::int32_t keyBits = 128, std::size_t mostStates = None - 1,
                      std::size_t expected = 1024)
    {
        const auto indexBits = static_cast<std::int32_t>(std::bit_width(mostStates));
        m_Exact = keyBits + indexBits <= 64;
        m_IndexBits = m_Exact ? indexBits : 32;
        m_IndexMask = (std::uint64_t(1) << m_IndexBits) - 1;
        std::uint32_t bits = 10;
        while ((std::size_t(1) << bits) < expected * 2)
            ++bits;
        Rebuild(bits);
    }

    std::size_t Size() const { return m_Keys.size(); }
    const Key& KeyOf(std::uint32_t index) const { return m_Keys[index]; }

    static std::uint64_t Hash(const Key& key)
    {
        std::uint64_t h = static_cast<std::uint64_t>(key);
        if constexpr (sizeof(Key) > 8)
            h ^= static_cast<std::uint64_t>(key >> 64) * 0xC2B2AE3D27D4EB4FULL;
        h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15ULL;
        return h ^ (h >> 29);
    }

    // Brings the slot a key with this hash starts at into the cache.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_Slots[hash >> m_Shift]); }

    // The number of key, adding it when it is new; `added` tells which.
    std::uint32_t Insert(const Key& key, bool& added) { return Insert(key, Hash(key), added); }
    std::uint32_t Insert(const Key& key, std::uint64_t hash, bool& added)
    {
        const std::uint64_t tag = Tag(key, hash);
        std::size_t slot = hash >> m_Shift;
        for (;;)
        {
            const std::uint64_t word = m_Slots[slot];
            if (word == Empty)
                break;
            if (Matches(word, tag, key))
            {
                added = false;
                return static_cast<std::uint32_t>(word & m_IndexMask);
            }
            slot = (slot + 1) & m_Mask;
        }
        added = true;
        const auto index = static_cast<std::uint32_t>(m_Keys.size());
        m_Keys.push_back(key);
        m_Slots[slot] = tag | index;
        if (m_Keys.size() > m_GrowAt)
            Rebuild(m_Bits + 1);
        return index;
    }

    std::uint32_t Find(const Key& key) const
    {
        const std::uint64_t hash = Hash(key), tag = Tag(key, hash);
        std::size_t slot = hash >> m_Shift;
        for (;;)
        {
            const std::uint64_t word = m_Slots[slot];
            if (word == Empty)
                return None;
            if (Matches(word, tag, key))
                return static_cast<std::uint32_t>(word & m_IndexMask);
            slot = (slot + 1) & m_Mask;
        }
    }

    std::size_t MemoryBytes() const { return m_Keys.capacity() * sizeof(Key) + m_Slots.size() * 8; }

private:
    // From this size on (128 MiB) the table fills to three quarters before it doubles, not to half: the
    // probes grow a little longer where a search is slow anyway, and the table stays smaller.
    static constexpr std::uint32_t LargeTableBits = 24;
    // No slot holds it: a number is always below its field's largest value.
    static constexpr std::uint64_t Empty = UINT64_MAX;

    // The part of a slot that names the key: the key itself, or 32 bits of its hash.
    std::uint64_t Tag(const Key& key, std::uint64_t hash) const
    {
        return m_Exact ? static_cast<std::uint64_t>(key) << m_IndexBits : (hash & 0xFFFFFFFFULL) << 32;
    }
    bool Matches(std::uint64_t word, std::uint64_t tag, const Key& key) const
    {
        return (word & ~m_IndexMask) == tag && (m_Exact || m_Keys[word & m_IndexMask] == key);
    }

    // A table of 2^bits slots in place of the old one. The old slots are taken in their order, which is
    // nearly the order of their places in the new table, so its lines are written one after the other
    // (taking the keys in the order they were found wrote all over it: a pause of several ms in a slice).
    void Rebuild(std::uint32_t bits)
    {
        decltype(m_Slots) old(std::size_t(1) << bits, Empty);
        old.swap(m_Slots);
        m_Bits = bits;
        m_Shift = 64 - bits;
        m_Mask = m_Slots.size() - 1;
        m_GrowAt = bits < LargeTableBits ? m_Slots.size() / 2 : m_Slots.size() / 4 * 3;
        for (const std::uint64_t word : old)
        {
            if (word == Empty)
                continue;
            const Key key = m_Exact ? static_cast<Key>(word >> m_IndexBits) : m_Keys[word & m_IndexMask];
            std::size_t slot = Hash(key) >> m_Shift;
            while (m_Slots[slot] != Empty)
                slot = (slot + 1) & m_Mask;
            m_Slots[slot] = word;
        }
    }

    std::vector<Key, LargeBlockAllocator<Key>> m_Keys;
    std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> m_Slots;
    std::size_t m_Mask = 0, m_GrowAt = 0;
    std::uint32_t m_Bits = 0, m_Shift = 64;
    std::int32_t m_IndexBits = 32;
    std::uint64_t m_IndexMask = 0;
    bool m_Exact = false;
};

} // namespace Ostrin::Glidepot::Solver
