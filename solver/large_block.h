// An allocator for the search's large arrays (keys, the slot table, slides). Blocks of a few megabytes
// are taken whole and aligned to 2 MiB, and on Linux marked for the kernel's huge pages: the search
// touches them all at random, and with 4 KiB pages it would spend a good part of its time in page
// faults and page-table walks. Smaller blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Ostrin::Glidepot::Solver
{

inline constexpr std::size_t LargeBlockAlign = std::size_t(2) << 20;
inline constexpr std::size_t LargeBlockFrom = std::size_t(4) << 20;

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
        if (bytes < LargeBlockFrom)
            return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + LargeBlockAlign - 1) / LargeBlockAlign * LargeBlockAlign;
        void* block = std::aligned_alloc(LargeBlockAlign, rounded);
        if (!block)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(block, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n)
    {
        if (n * sizeof(T) < LargeBlockFrom)
            ::operator delete(block);
        else
            std::free(block);
    }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const
    {
        return true;
    }
};

} // namespace Ostrin::Glidepot::Solver
