// Fixed-size memory blocks for what scenes create and destroy by the hundred: objects, components and
// their life tokens. A block freed goes on a free list for its size and is handed out again at once,
// without a trip through the general allocator, so loading a board does not pay malloc's price for every
// cell. Blocks are reused, never returned to the system; sizes above MaxBlock go to operator new.
// Each thread keeps its own free lists; a block may be freed on another thread than the one that took it.
// Under AddressSanitizer every request goes to operator new, so use after free is still caught.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_BLOCK_POOL 0
#endif
#endif
#ifndef ENGINE_BLOCK_POOL
#define ENGINE_BLOCK_POOL 1
#endif

namespace Engine::BlockPool
{

// False under AddressSanitizer, where every block comes from operator new.
inline constexpr bool ReusesBlocks = ENGINE_BLOCK_POOL != 0;

inline constexpr std::size_t Granule = 16;
inline constexpr std::size_t MaxBlock = 512;

#if ENGINE_BLOCK_POOL
namespace detail
{
inline constexpr std::size_t ClassCount = MaxBlock / Granule;

struct FreeBlock
{
    FreeBlock* Next;
};

// Plain data, so the thread-local needs no construction guard on each access.
struct ThreadLists
{
    FreeBlock* Free[ClassCount];
    char* Carve;      // unused part of the current chunk
    std::size_t Left; // bytes left at Carve
};
inline thread_local ThreadLists t_Lists;

constexpr std::size_t ClassOf(std::size_t size)
{
    return (size + Granule - 1) / Granule - 1;
}

// The rest of Allocate: a new chunk's block, or operator new's above MaxBlock.
void* AllocateSlow(std::size_t size);
} // namespace detail

// A block of a class that has one free is handed out here, inline: the objects and components of a board
// take and give back blocks by the thousand, where the call itself is a good part of the cost. The size
// is known where they are made, so the class is worked out when compiling.
inline void* Allocate(std::size_t size)
{
    if (size == 0 || size > MaxBlock)
        return detail::AllocateSlow(size);
    detail::ThreadLists& lists = detail::t_Lists;
    const std::size_t cls = detail::ClassOf(size);
    if (detail::FreeBlock* block = lists.Free[cls])
    {
        // A board takes blocks of a class one after another: the next one is fetched while this one is
        // filled, instead of when it is asked for.
        lists.Free[cls] = block->Next;
        __builtin_prefetch(block->Next, 1);
        return block;
    }
    return detail::AllocateSlow(size);
}

inline void Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > MaxBlock)
    {
        ::operator delete(block);
        return;
    }
    detail::ThreadLists& lists = detail::t_Lists;
    const std::size_t cls = detail::ClassOf(size == 0 ? 1 : size);
    auto* freed = static_cast<detail::FreeBlock*>(block);
    freed->Next = lists.Free[cls];
    lists.Free[cls] = freed;
}
#else
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
#endif

// For std::allocate_shared and containers of small nodes.
template <class T>
struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

// A vector whose storage comes from the pool while it is small (a few components, a few children).
template <class T>
using Vector = std::vector<T, Allocator<T>>;

} // namespace Engine::BlockPool
