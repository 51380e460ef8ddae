#include "engine/core/block_pool.h"

#include <mutex>
#include <vector>

namespace Engine::BlockPool
{

#if ENGINE_BLOCK_POOL
namespace
{
constexpr std::size_t ClassCount = MaxBlock / Granule;
constexpr std::size_t ChunkBytes = 64 * 1024;

struct FreeBlock
{
    FreeBlock* Next;
};

// Chunks stay listed for the life of the process, so memory checkers see the blocks as reachable.
std::mutex s_ChunksMutex;
std::vector<void*>* s_Chunks = nullptr;

void* NewChunk()
{
    void* chunk = ::operator new(ChunkBytes);
    std::lock_guard lock(s_ChunksMutex);
    if (!s_Chunks)
        s_Chunks = new std::vector<void*>();
    s_Chunks->push_back(chunk);
    return chunk;
}

// Plain data, so the thread-local needs no construction guard on each access.
struct ThreadLists
{
    FreeBlock* Free[ClassCount];
    char* Carve;      // unused part of the current chunk
    std::size_t Left; // bytes left at Carve
};
thread_local ThreadLists t_Lists;

// Kept out of line so that the free-list path stays short.
[[gnu::noinline]] void* Carve(ThreadLists& lists, std::size_t bytes)
{
    if (lists.Left < bytes)
    {
        // The tail of the old chunk is too small for this class; it is left unused.
        lists.Carve = static_cast<char*>(NewChunk());
        lists.Left = ChunkBytes;
    }
    void* block = lists.Carve;
    lists.Carve += bytes;
    lists.Left -= bytes;
    return block;
}

std::size_t ClassOf(std::size_t size)
{
    return (size + Granule - 1) / Granule - 1;
}
} // namespace

void* Allocate(std::size_t size)
{
    if (size == 0)
        size = 1;
    if (size > MaxBlock)
        return ::operator new(size);
    ThreadLists& lists = t_Lists;
    const std::size_t cls = ClassOf(size);
    if (FreeBlock* block = lists.Free[cls])
    {
        // A board takes blocks of a class one after another: the next one is fetched while this one is
        // filled, instead of when it is asked for.
        lists.Free[cls] = block->Next;
        __builtin_prefetch(block->Next, 1);
        return block;
    }
    return Carve(lists, (cls + 1) * Granule);
}

void Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0)
        size = 1;
    if (size > MaxBlock)
    {
        ::operator delete(block);
        return;
    }
    ThreadLists& lists = t_Lists;
    const std::size_t cls = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = lists.Free[cls];
    lists.Free[cls] = freed;
}

#else

void* Allocate(std::size_t size)
{
    return ::operator new(size);
}

void Free(void* block, std::size_t /*size*/) noexcept
{
    ::operator delete(block);
}

#endif

} // namespace Engine::BlockPool
