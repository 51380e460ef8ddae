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

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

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
