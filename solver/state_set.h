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
//
// The table doubles a little at a time, so that no insert holds a slice of a frame up: once it is full
// enough, a table twice its size is taken, and the inserts that follow clear it a few slots each (unless
// it comes zeroed), then move the old table's slots into it a few at a time, in slot order. Look-ups keep
// using the old table, which holds every key until the new one takes over; a key inserted into a slot
// the move has passed goes into both. Prepare, where a slice begins, touches the new table's memory
// ahead of the move, so that the slice does not wait for the system to hand it out.
#pragma once

#include "solver/large_block.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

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
        m_Table = Table(bits);
        m_Table.Clear(m_Table.Size);
        m_GrowAt = GrowAt(bits);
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
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_Table.Slots[hash >> m_Table.Shift]); }

    // The number of key, adding it when it is new; `added` tells which.
    std::uint32_t Insert(const Key& key, bool& added) { return Insert(key, Hash(key), added); }
    std::uint32_t Insert(const Key& key, std::uint64_t hash, bool& added)
    {
        const std::uint64_t tag = Tag(key, hash);
        std::size_t slot = hash >> m_Table.Shift;
        for (;;)
        {
            const std::uint64_t word = m_Table.Slots[slot];
            if (word == Empty)
                break;
            if (Matches(word, tag, key))
            {
                added = false;
                return IndexOf(word);
            }
            slot = (slot + 1) & m_Table.Mask;
        }
        added = true;
        const auto index = static_cast<std::uint32_t>(m_Keys.size());
        m_Keys.push_back(key);
        const std::uint64_t word = tag | (std::uint64_t(index) + 1);
        m_Table.Slots[slot] = word;
        if (m_Next.Slots || m_Keys.size() > m_GrowAt)
            Grow(slot, word, hash);
        return index;
    }

    std::uint32_t Find(const Key& key) const
    {
        const std::uint64_t hash = Hash(key), tag = Tag(key, hash);
        std::size_t slot = hash >> m_Table.Shift;
        for (;;)
        {
            const std::uint64_t word = m_Table.Slots[slot];
            if (word == Empty)
                return None;
            if (Matches(word, tag, key))
                return IndexOf(word);
            slot = (slot + 1) & m_Table.Mask;
        }
    }

    // Called where a slice of a search begins: what the next inserts will write to is made ready now
    // (memory the system hands out on first touch is touched), so that their slice is not held up by it.
    void Prepare()
    {
        m_Keys.ReserveAhead();
        if (m_Next.Slots)
            m_Next.TouchTo(2 * m_Moved + TouchAhead);
    }

    std::size_t MemoryBytes() const
    {
        return m_Keys.capacity() * sizeof(Key) + (m_Table.Size + m_Next.Size) * sizeof(std::uint64_t);
    }

private:
    // From this size on (128 MiB) the table fills to three quarters before it doubles, not to half: the
    // probes grow a little longer where a search is slow anyway, and the table stays smaller.
    static constexpr std::uint32_t LargeTableBits = 24;
    // No slot holds it: a slot holds its number plus one. A large block comes zeroed where the system
    // maps it (LargeBlockZeroed), so a new table is clear from the start there.
    static constexpr std::uint64_t Empty = 0;
    // What an insert does while the table doubles: clear this many of the new table's slots, and once
    // they are all clear, move this many of the old one's. The move is over after a 32nd of the old
    // table's size in inserts, plus as many again for the clearing where the block does not come zeroed:
    // the old table is then at most 9/16 full (13/16 for a large one).
    static constexpr std::size_t ClearPerInsert = 64, MovePerInsert = 32, MoveBatch = 512;
    // How far Prepare touches the new table ahead of where the move writes: more than a slice moves.
    static constexpr std::size_t TouchAhead = (std::size_t(8) << 20) / sizeof(std::uint64_t);

    std::uint32_t IndexOf(std::uint64_t word) const
    {
        return static_cast<std::uint32_t>((word & m_IndexMask) - 1);
    }

    static std::size_t GrowAt(std::uint32_t bits)
    {
        const std::size_t size = std::size_t(1) << bits;
        return bits < LargeTableBits ? size / 2 : size / 4 * 3;
    }

    // A table of 2^bits slots: clear from the start when the block comes zeroed, else once Clear is done.
    struct Table
    {
        std::uint64_t* Slots = nullptr;
        std::size_t Size = 0, Mask = 0, Cleared = 0, Touched = 0;
        std::uint32_t Bits = 0, Shift = 64;

        Table() = default;
        explicit Table(std::uint32_t bits)
            : Slots(LargeBlockAllocator<std::uint64_t>().allocate(std::size_t(1) << bits)),
              Size(std::size_t(1) << bits), Mask(Size - 1), Bits(bits), Shift(64 - bits)
        {
            if (LargeBlockZeroed(Size * sizeof(std::uint64_t)))
                Cleared = Size;
        }
        Table(const Table&) = delete;
        Table& operator=(Table&& other) noexcept
        {
            std::swap(Slots, other.Slots);
            std::swap(Size, other.Size);
            std::swap(Mask, other.Mask);
            std::swap(Cleared, other.Cleared);
            std::swap(Touched, other.Touched);
            std::swap(Bits, other.Bits);
            std::swap(Shift, other.Shift);
            return *this;
        }
        ~Table()
        {
            if (Slots)
                LargeBlockAllocator<std::uint64_t>().deallocate(Slots, Size);
        }

        // Clears up to n more slots; true once all are.
        bool Clear(std::size_t n)
        {
            const std::size_t end = std::min(Size, Cleared + n);
            std::fill(Slots + Cleared, Slots + end, Empty);
            Cleared = end;
            return Cleared == Size;
        }
        // Touches the pages of the slots up to `end`, of those cleared (all of a zeroed block).
        void TouchTo(std::size_t end)
        {
            end = std::min(end, Cleared);
            if (Touched < end)
                TouchPages(Slots + Touched, end - Touched);
            Touched = std::max(Touched, end);
        }
        void Place(std::uint64_t word, std::uint64_t hash)
        {
            std::size_t slot = hash >> Shift;
            while (Slots[slot] != Empty)
                slot = (slot + 1) & Mask;
            Slots[slot] = word;
        }
    };

    // The part of a slot that names the key: the key itself, or 32 bits of its hash.
    std::uint64_t Tag(const Key& key, std::uint64_t hash) const
    {
        return m_Exact ? static_cast<std::uint64_t>(key) << m_IndexBits : (hash & 0xFFFFFFFFULL) << 32;
    }
    bool Matches(std::uint64_t word, std::uint64_t tag, const Key& key) const
    {
        return (word & ~m_IndexMask) == tag && (m_Exact || m_Keys[IndexOf(word)] == key);
    }

    // After an insert into `slot` once the table is full enough: the doubling starts, or goes on.
    [[gnu::noinline]] void Grow(std::size_t slot, std::uint64_t word, std::uint64_t hash)
    {
        if (!m_Next.Slots)
        {
            m_Next = Table(m_Table.Bits + 1);
            return;
        }
        if (slot < m_Moved)
            m_Next.Place(word, hash);
        MoveOn();
    }

    // One insert's share of the doubling. The old slots are moved in their order, which is nearly the order
    // of their places in the new table, so its lines are written one after the other.
    void MoveOn()
    {
        if (m_Next.Cleared < m_Next.Size)
        {
            m_Next.Clear(ClearPerInsert);
            return;
        }
        // The shares of MoveBatch inserts at a time: a run of slots is read and written faster in one go.
        if (++m_Owed < MoveBatch)
            return;
        m_Owed = 0;
        const std::uint64_t* const old = m_Table.Slots;
        std::size_t at = m_Moved;
        const std::size_t end = std::min(m_Table.Size, at + MoveBatch * MovePerInsert);
        for (; at < end; ++at)
        {
            const std::uint64_t word = old[at];
            if (word == Empty)
                continue;
            const Key key = m_Exact ? static_cast<Key>(word >> m_IndexBits) : m_Keys[IndexOf(word)];
            m_Next.Place(word, Hash(key));
        }
        m_Moved = at;
        if (at < m_Table.Size)
            return;
        m_Table = std::move(m_Next);
        m_Next = Table();
        m_Moved = 0;
        m_GrowAt = GrowAt(m_Table.Bits);
    }

    LargeVector<Key> m_Keys;
    // The table look-ups use, and while it doubles the one that takes over once every slot before m_Moved
    // is in it.
    Table m_Table, m_Next;
    std::size_t m_Moved = 0, m_Owed = 0, m_GrowAt = 0;
    std::int32_t m_IndexBits = 32;
    std::uint64_t m_IndexMask = 0;
    bool m_Exact = false;
};

} // namespace Ostrin::Glidepot::Solver
