// The search's large arrays (keys, the slot table, slides).
//
// LargeBlockAllocator: blocks of more than 2 MiB are taken whole and aligned to 2 MiB, and on Linux marked
// for the kernel's huge pages: the search touches them all at random, and with 4 KiB pages it would spend a
// good part of its time in page faults and page-table walks. Small blocks come from the ordinary heap.
//
// LargeVector: an array that grows without moving what it holds. Its elements live in blocks of 2 MiB
// that stay where they are (only the first block grows like a vector until it is a whole one), so adding
// an element never copies more than a megabyte and a search that grows one within a slice of a frame is
// not held up by a copy of its whole array.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

inline constexpr std::size_t LargeBlockAlign = std::size_t(2) << 20;
// Blocks from this size on are LargeBlocks; smaller ones come from the ordinary heap.
inline constexpr std::size_t LargeBlockFrom = std::size_t(128) << 10;

// A block of at least LargeBlockFrom bytes. On Linux it is mapped from the system: one of more than
// LargeBlockAlign bytes fresh (zeroed, aligned to 2 MiB and marked for huge pages), a smaller one (its
// size rounded up to a power of two) from the blocks of that size given back before when there is one.
// The heap would hand the memory of a finished search back to the system and fault it in again for the
// next one (the editor's next verdict), or split the huge pages it held. Elsewhere from the heap.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block of AllocateLargeBlock with the same bytes. Up to 32 MiB of the smaller blocks are
// kept for the next ones (on Linux).
void FreeLargeBlock(void* block, std::size_t bytes);

// Whether a block of this size comes zeroed.
constexpr bool LargeBlockZeroed(std::size_t bytes)
{
#if defined(__linux__)
    return bytes > LargeBlockAlign;
#else
    static_cast<void>(bytes);
    return false;
#endif
}

// Writes to each page of the elements from `first` on, without changing them, so that the system gives
// them their memory now rather than on the next write.
template <class T>
void TouchPages(T* first, std::size_t count)
{
    constexpr std::size_t Page = 4096;
    auto* bytes = reinterpret_cast<unsigned char*>(first);
    unsigned char* const end = bytes + count * sizeof(T);
    for (; bytes < end; bytes += Page - reinterpret_cast<std::uintptr_t>(bytes) % Page)
        __atomic_fetch_or(bytes, static_cast<unsigned char>(0), __ATOMIC_RELAXED);
}

template <class T>
struct LargeBlockAllocator
{
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&)
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes < LargeBlockFrom ? ::operator new(bytes) : AllocateLargeBlock(bytes));
    }

    void deallocate(T* block, std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBlockFrom)
            ::operator delete(block);
        else
            FreeLargeBlock(block, bytes);
    }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const
    {
        return true;
    }
};

template <class T>
class LargeVector
{
    static_assert(std::is_trivially_copyable_v<T> && std::has_single_bit(sizeof(T)));

public:
    static constexpr std::size_t PerBlock = LargeBlockAlign / sizeof(T);

    LargeVector() = default;
    LargeVector(const LargeVector&) = delete;
    LargeVector& operator=(const LargeVector&) = delete;
    LargeVector(LargeVector&& other) noexcept { Swap(other); }
    LargeVector& operator=(LargeVector&& other) noexcept
    {
        LargeVector(std::move(other)).Swap(*this);
        return *this;
    }
    ~LargeVector() { Clear(); }

    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    std::size_t capacity() const { return m_Capacity; }

    T& operator[](std::size_t i) { return m_Blocks[i >> Shift][i & Mask]; }
    const T& operator[](std::size_t i) const { return m_Blocks[i >> Shift][i & Mask]; }
    T& back() { return (*this)[m_Size - 1]; }

    void push_back(const T& value)
    {
        if (m_Tail == m_TailEnd)
            Grow(m_Size + 1);
        *m_Tail++ = value;
        ++m_Size;
    }

    // The elements through the block table as it is now, for a loop that neither grows nor shrinks the
    // array: held in a local, it is not read again after every store the loop makes.
    template <class E>
    class BlockView
    {
    public:
        explicit BlockView(E* const* blocks) : m_Blocks(blocks) {}
        E& operator[](std::size_t i) const { return m_Blocks[i >> Shift][i & Mask]; }

        // Calls visit with the elements begin .. end - 1 in turn until it returns true; true when it did.
        template <class Visit>
        bool AnyOf(std::size_t begin, std::size_t end, Visit&& visit) const
        {
            while (begin < end)
            {
                E* const block = m_Blocks[begin >> Shift];
                const std::size_t stop = std::min(end, (begin | Mask) + 1);
                for (std::size_t i = begin & Mask, last = i + (stop - begin); i < last; ++i)
                    if (visit(block[i]))
                        return true;
                begin = stop;
            }
            return false;
        }

    private:
        E* const* m_Blocks;
    };
    BlockView<T> View() { return BlockView<T>(m_Blocks.data()); }
    BlockView<const T> View() const { return BlockView<const T>(m_Blocks.data()); }

    // n elements; the ones added are not set (a caller that grows it writes them before it reads them).
    void ResizeUnset(std::size_t n)
    {
        if (n > m_Capacity)
            Grow(n);
        m_Size = n;
        SetTail();
    }

    // Called where a slice of a search begins: makes room for as many elements again as it holds, up to a
    // block, and touches it, so that the pushes of the slice neither copy nor wait for fresh memory.
    void ReserveAhead()
    {
        const std::size_t want = m_Size + std::min(std::max(m_Size, FirstCapacity), PerBlock);
        if (m_Capacity >= want)
            return;
        Grow(want);
        for (std::size_t at = m_Size; at < m_Capacity; at = (at | Mask) + 1)
            TouchPages(&(*this)[at], std::min(m_Capacity, (at | Mask) + 1) - at);
    }

    // Empties it and gives its blocks back.
    void Clear()
    {
        for (std::size_t b = 0; b < m_Blocks.size(); ++b)
            LargeBlockAllocator<T>().deallocate(m_Blocks[b], BlockCapacity(b));
        m_Blocks.clear();
        m_Blocks.shrink_to_fit();
        m_Size = m_Capacity = 0;
        m_Tail = m_TailEnd = nullptr;
    }

private:
    static constexpr unsigned Shift = static_cast<unsigned>(std::countr_zero(PerBlock));
    static constexpr std::size_t Mask = PerBlock - 1;
    static constexpr std::size_t FirstCapacity = 256 < PerBlock ? 256 : PerBlock;

    std::size_t BlockCapacity(std::size_t block) const
    {
        return block == 0 ? m_Capacity - (m_Blocks.size() - 1) * PerBlock : PerBlock;
    }

    // Where push_back writes next, and the end of that block (both null when it is full).
    void SetTail()
    {
        if (m_Size == m_Capacity)
        {
            m_Tail = m_TailEnd = nullptr;
            return;
        }
        const std::size_t block = m_Size >> Shift;
        m_Tail = m_Blocks[block] + (m_Size & Mask);
        m_TailEnd = m_Blocks[block] + BlockCapacity(block);
    }

    // Room for n elements: the first block doubles until it is a whole block, then whole blocks follow.
    void Grow(std::size_t n)
    {
        while (m_Capacity < n)
        {
            if (m_Capacity < PerBlock)
            {
                const std::size_t grown = m_Capacity == 0 ? FirstCapacity : 2 * m_Capacity;
                T* block = LargeBlockAllocator<T>().allocate(grown);
                if (m_Capacity != 0)
                {
                    std::memcpy(static_cast<void*>(block), m_Blocks[0], m_Size * sizeof(T));
                    LargeBlockAllocator<T>().deallocate(m_Blocks[0], m_Capacity);
                    m_Blocks[0] = block;
                }
                else
                    m_Blocks.push_back(block);
                m_Capacity = grown;
            }
            else
            {
                m_Blocks.reserve(m_Blocks.size() + 1);
                m_Blocks.push_back(LargeBlockAllocator<T>().allocate(PerBlock));
                m_Capacity += PerBlock;
            }
        }
        SetTail();
    }

    void Swap(LargeVector& other) noexcept
    {
        m_Blocks.swap(other.m_Blocks);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
        std::swap(m_Tail, other.m_Tail);
        std::swap(m_TailEnd, other.m_TailEnd);
    }

    std::vector<T*> m_Blocks;
    std::size_t m_Size = 0, m_Capacity = 0;
    T* m_Tail = nullptr;
    T* m_TailEnd = nullptr;
};

} // namespace Ostrin::Glidepot::Solver
