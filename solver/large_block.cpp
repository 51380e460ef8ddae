/*
 * Hands out and takes back the big memory blocks behind the search's arrays. On Linux, requests
 * above LargeBlockAlign go straight to mmap and munmap, while smaller ones are rounded up to a
 * power of two and pass through a process-wide, mutex-guarded store of returned blocks before the
 * system is asked. Allocating and freeing repeat the same rounding, so a block must come back with
 * the byte count it was requested with. Elsewhere the heap serves both sizes.
 */
#include "solver/large_block.h"

#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Ostrin::Glidepot::Solver
{

namespace
{

std::size_t RoundedUp(std::size_t bytes, std::size_t unit)
{
    // With a unit of 2 MiB, 3 MiB becomes 4 MiB and 4 MiB stays as it is.
    return (bytes + unit - 1) / unit * unit;
}

#if defined(__linux__)

// A mapping of `bytes`, aligned to LargeBlockAlign when it is a whole block or more (and marked for huge
// pages then).
void* Map(std::size_t bytes)
{
    if (bytes < LargeBlockAlign)
    {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
    // mmap promises only page alignment, so one extra unit is mapped to guarantee an aligned start
    // inside, and the surplus on both sides is unmapped below.
    void* mapped =
        mmap(nullptr, bytes + LargeBlockAlign, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundedUp(at, LargeBlockAlign);
    // munmap rejects a length of zero, hence the test. The tail needs none: the head is shorter
    // than LargeBlockAlign, so something is always left behind the block.
    if (aligned > at)
        munmap(mapped, aligned - at);
    munmap(reinterpret_cast<void*>(aligned + bytes), LargeBlockAlign - (aligned - at));
    void* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

// The blocks of LargeBlockFrom .. LargeBlockAlign bytes given back, by power of two, up to KeptMost bytes.
class KeptBlocks
{
public:
    static constexpr std::size_t KeptMost = std::size_t(32) << 20;
    // From 2^17 to 2^21 bytes, which makes five lists.
    static constexpr int Sizes = std::countr_zero(LargeBlockAlign) - std::countr_zero(LargeBlockFrom) + 1;

    static KeptBlocks& Instance()
    {
        static KeptBlocks kept;
        return kept;
    }
    static int SizeOf(std::size_t bytes)
    {
        // Right only for powers of two within the kept range: 512 KiB is 2^19 and gives list 2.
        return std::countr_zero(bytes) - std::countr_zero(LargeBlockFrom);
    }

    void* Take(std::size_t bytes)
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<void*>& list = m_Lists[SizeOf(bytes)];
        if (list.empty())
            return nullptr;
        // The block still holds its former contents, which is why LargeBlockZeroed answers false
        // for these sizes.
        void* block = list.back();
        list.pop_back();
        m_Bytes -= bytes;
        return block;
    }
    bool Keep(void* block, std::size_t bytes)
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Bytes + bytes > KeptMost)
            return false;
        m_Lists[SizeOf(bytes)].push_back(block);
        m_Bytes += bytes;
        return true;
    }

private:
    KeptBlocks() = default;
    ~KeptBlocks()
    {
        // Undoes SizeOf: list 2 holds blocks of 128 KiB << 2, or 512 KiB.
        for (int size = 0; size < Sizes; ++size)
            for (void* block : m_Lists[size])
                munmap(block, LargeBlockFrom << size);
    }

    std::mutex m_Lock;
    std::vector<void*> m_Lists[Sizes];
    std::size_t m_Bytes = 0;
};

#endif

} // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes > LargeBlockAlign)
        return Map(RoundedUp(bytes, LargeBlockAlign));
    // A request for 300 KiB takes a 512 KiB block, so any kept block of that list fits.
    bytes = std::bit_ceil(bytes);
    if (void* kept = KeptBlocks::Instance().Take(bytes))
        return kept;
    return Map(bytes);
#else
    if (bytes < LargeBlockAlign)
        return ::operator new(bytes);
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* block = std::aligned_alloc(LargeBlockAlign, RoundedUp(bytes, LargeBlockAlign));
    if (!block)
        throw std::bad_alloc();
    return block;
#endif
}

void FreeLargeBlock(void* block, std::size_t bytes)
{
#if defined(__linux__)
    if (bytes > LargeBlockAlign)
    {
        munmap(block, RoundedUp(bytes, LargeBlockAlign));
        return;
    }
    bytes = std::bit_ceil(bytes);
    if (!KeptBlocks::Instance().Keep(block, bytes))
        munmap(block, bytes);
#else
    if (bytes < LargeBlockAlign)
        ::operator delete(block);
    else
        std::free(block);
#endif
}

} // namespace Ostrin::Glidepot::Solver
