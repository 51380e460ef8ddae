// The set of positions the search has reached: positions are numbered in the order they were found, their
// keys live in one array, and an open-addressing table of those numbers (linear probing, at most half
// full) finds a key's number. Nothing is allocated per position; the key array and the table grow with
// the positions found (the table doubles as it fills), so a small level holds little.
#pragma once

#include <cstdint>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

template <class Key>
class StateSet
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    explicit StateSet(std::size_t expected = 1024)
    {
        std::uint32_t bits = 10;
        while ((std::size_t(1) << bits) < expected * 2)
            ++bits;
        Rebuild(bits);
    }

    std::size_t Size() const { return m_Keys.size(); }
    const Key& KeyOf(std::uint32_t index) const { return m_Keys[index]; }

    // The number of key, adding it when it is new; `added` tells which.
    std::uint32_t Insert(const Key& key, bool& added)
    {
        std::size_t slot = Hash(key) >> m_Shift;
        for (;;)
        {
            const std::uint32_t index = m_Slots[slot];
            if (index == None)
                break;
            if (m_Keys[index] == key)
            {
                added = false;
                return index;
            }
            slot = (slot + 1) & m_Mask;
        }
        added = true;
        const auto index = static_cast<std::uint32_t>(m_Keys.size());
        m_Keys.push_back(key);
        m_Slots[slot] = index;
        if (m_Keys.size() * 2 > m_Slots.size())
            Rebuild(m_Bits + 1);
        return index;
    }

    std::uint32_t Find(const Key& key) const
    {
        std::size_t slot = Hash(key) >> m_Shift;
        for (;;)
        {
            const std::uint32_t index = m_Slots[slot];
            if (index == None || m_Keys[index] == key)
                return index;
            slot = (slot + 1) & m_Mask;
        }
    }

    std::size_t MemoryBytes() const { return m_Keys.capacity() * sizeof(Key) + m_Slots.size() * 4; }

private:
    static std::uint64_t Hash(const Key& key)
    {
        if constexpr (sizeof(Key) > 8)
        {
            const auto lo = static_cast<std::uint64_t>(key), hi = static_cast<std::uint64_t>(key >> 64);
            return (lo ^ (hi * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
        }
        else
            return static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
    }

    void Rebuild(std::uint32_t bits)
    {
        m_Bits = bits;
        m_Shift = 64 - bits;
        m_Slots.assign(std::size_t(1) << bits, None);
        m_Mask = m_Slots.size() - 1;
        for (std::uint32_t index = 0; index < m_Keys.size(); ++index)
        {
            std::size_t slot = Hash(m_Keys[index]) >> m_Shift;
            while (m_Slots[slot] != None)
                slot = (slot + 1) & m_Mask;
            m_Slots[slot] = index;
        }
    }

    std::vector<Key> m_Keys;
    std::vector<std::uint32_t> m_Slots;
    std::size_t m_Mask = 0;
    std::uint32_t m_Bits = 0, m_Shift = 64;
};

} // namespace Ostrin::Glidepot::Solver
