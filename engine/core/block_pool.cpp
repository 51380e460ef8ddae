#include "engine/core/block_pool.h"

#include <mutex>
#include <vector>

namespace Engine::BlockPool
{

#if ENGINE_BLOCK_POOL
namespace
{
constexpr std::size_t ChunkBytes = 64 * 1024;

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
} // namespace

void* detail::AllocateSlow(std::size_t size)
{
    if (size == 0)
        return Allocate(1);
    if (size > MaxBlock)
        return ::operator new(size);
    ThreadLists& lists = t_Lists;
    const std::size_t bytes = (ClassOf(size) + 1) * Granule;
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
