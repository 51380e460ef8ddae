/*
 * Replaces the global operator new and delete to count live heap bytes apart for the game and for
 * everything else, and reads /proc/self/smaps to sort the resident pages by the file they map.
 * Allocate writes a header in front of each block, and Release reads it back to undo the same
 * count. MeasureMemory joins the counters with the smaps figures, and PrintMemory writes them out.
 * Under a sanitizer the replacement is left out and the heap figures are not printed.
 */
#include "app/desktop/memory_report.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of its sanitizers through __has_feature, GCC through the macros below. They bring
// their own operator new and delete, which must stay in place.
#define GLIDEPOT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GLIDEPOT_SANITIZED 1
#endif

namespace
{
// Atomic because any thread may allocate, and constant-initialised so that allocations made before
// main are counted too.
std::atomic<std::size_t> s_GameLive{0}, s_GamePeak{0}, s_OtherLive{0};
} // namespace

#ifndef GLIDEPOT_SANITIZED

// The linker's marks around the binary's code: an allocation whose caller lies between them was made by
// the game (the standard containers' allocation is inlined into the code that uses them).
extern "C" const char __executable_start;
// Only the addresses of these two symbols mean anything; their contents are never read.
extern "C" const char etext;

namespace
{
// Each block starts with a header: its size and whether the game asked for it. The header is as large as
// the block's alignment, so the caller's part stays aligned.
struct Header
{
    // The bytes the caller asked for, without the header and its padding.
    std::size_t Size;
    // Holds the alignment, with the low bit set when the block is not the game's.
    std::size_t Game;
};

// Relaxed order is enough, since the counters guard no other data.
void Count(std::size_t size, bool game, bool add)
{
    std::atomic<std::size_t>& live = game ? s_GameLive : s_OtherLive;
    if (!add)
    {
        live.fetch_sub(size, std::memory_order_relaxed);
        return;
    }
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    if (game)
    {
        std::size_t peak = s_GamePeak.load(std::memory_order_relaxed);
        // A failed exchange reloads peak, so the loop ends once this value is stored or another
        // thread has put in one at least as high.
        while (now > peak && !s_GamePeak.compare_exchange_weak(peak, now, std::memory_order_relaxed))
        {
        }
    }
}

// For 100 bytes aligned to 64 it takes 164 bytes, returns block + 64 and puts the header right
// below that address.
void* Allocate(std::size_t size, std::size_t align, const void* caller, bool nothrow)
{
    // The plain forms pass 0 and get the default alignment here. This also meets posix_memalign's
    // minimum and leaves room for the header.
    align = std::max(align, alignof(std::max_align_t));
    void* block = nullptr;
    if (posix_memalign(&block, align, align + size) != 0)
    {
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    // The return address tells who asked: inside the binary's code it is the game, in a shared
    // library it is not.
    const bool game = caller >= &__executable_start && caller < &etext;
    char* user = static_cast<char*>(block) + align;
    Header* h = reinterpret_cast<Header*>(user) - 1;
    h->Size = size;
    // Alignments are powers of two and well above 1, so the low bit is free. A library's block
    // aligned to 16 stores 17, from which Release gets back the flag 1 and the alignment 16.
    h->Game = game ? align : align | 1; // the low bit: not the game's; the rest: the header's size
    Count(size, game, true);
    return user;
}

// Takes only pointers that Allocate returned, as it reads the header below them and steps back by
// the alignment to the address that free needs.
void Release(void* p) noexcept
{
    if (!p)
        return;
    const Header* h = static_cast<Header*>(p) - 1;
    const bool game = (h->Game & 1) == 0;
    const std::size_t align = h->Game & ~std::size_t{1};
    Count(h->Size, game, false);
    std::free(static_cast<char*>(p) - align);
}
} // namespace

// A macro, because the builtin must expand inside each operator; within Allocate it would give an
// address in operator new itself.
#define GLIDEPOT_CALLER __builtin_return_address(0)
// A request for 0 bytes still gets a block of its own, since the header takes space.
void* operator new(std::size_t n)
{
    return Allocate(n, 0, GLIDEPOT_CALLER, false);
}
void* operator new[](std::size_t n)
{
    return Allocate(n, 0, GLIDEPOT_CALLER, false);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n, 0, GLIDEPOT_CALLER, true);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n, 0, GLIDEPOT_CALLER, true);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return Allocate(n, static_cast<std::size_t>(a), GLIDEPOT_CALLER, false);
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return Allocate(n, static_cast<std::size_t>(a), GLIDEPOT_CALLER, false);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(n, static_cast<std::size_t>(a), GLIDEPOT_CALLER, true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(n, static_cast<std::size_t>(a), GLIDEPOT_CALLER, true);
}
// Every form of delete ends in Release, which finds size and alignment in the header and so
// ignores those passed in. A form left to the standard library would free an address that is not
// the start of a block.
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(p);
}

#endif

namespace Desktop
{

namespace
{
// Matches parts of the path, so version suffixes and install folders do not matter.
bool IsDriverLibrary(const std::string& path)
{
    for (const char* part : {"/dri/", "libLLVM", "libgallium", "libGLES", "libEGL", "libglapi",
                             "libGLdispatch", "libgbm", "libdrm", "libvulkan"})
        if (path.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

MemoryReport MeasureMemory()
{
    MemoryReport m;
#ifndef GLIDEPOT_SANITIZED
    m.Counted = true;
#endif
    m.GameHeap = s_GameLive.load();
    m.GamePeak = s_GamePeak.load();
    m.OtherHeap = s_OtherLive.load();
    std::string self;
    char buffer[4096];
    // readlink adds no terminator, so the text is built from the returned length.
    if (const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1); n > 0)
        self.assign(buffer, static_cast<std::size_t>(n));
    std::ifstream smaps("/proc/self/smaps");
    std::string line, path;
    while (std::getline(smaps, line))
    {
        if (line.empty())
            continue;
        // Field lines such as "Anonymous:" can also begin with a hex digit. In a mapping's line
        // the first colon is in the device number, after the first space; in a field line it comes
        // before any space.
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find(' '))
        {
            // A mapping's first line: address range, permissions, offset, device, inode, path.
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            fields >> range >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0)
            continue;
        // The kernel gives kB: "Rss: 12 kB" adds 12288 bytes. The conversion skips the blanks and
        // stops at the unit.
        const std::size_t bytes = std::strtoull(line.c_str() + 4, nullptr, 10) * 1024;
        m.Resident += bytes;
        // Each mapping goes to one group at most. Other libraries count only in Resident, so the
        // groups need not add up to it.
        if (!self.empty() && path == self)
            m.Binary += bytes;
        else if (IsDriverLibrary(path))
            m.Driver += bytes;
        else if (path.empty() || path[0] == '[')
            m.Anonymous += bytes;
    }
    return m;
}

void PrintMemory(std::ostream& out, const MemoryReport& m)
{
    const auto mib = [](std::size_t b) { return static_cast<double>(b) / (1024.0 * 1024.0); };
    out << "memory: resident " << mib(m.Resident) << " MiB; game binary " << mib(m.Binary) << " MiB";
    if (m.Counted)
        out << ", game heap " << mib(m.GameHeap) << " MiB (peak " << mib(m.GamePeak) << ")";
    out << "; GL driver libraries " << mib(m.Driver) << " MiB";
    // The game's heap counts requested bytes, touched or not, and can exceed the resident
    // anonymous pages. The min keeps the unsigned difference from wrapping: 10 MiB of pages with a
    // 12 MiB heap gives 0.
    if (m.Counted)
        out << ", heap and anonymous pages besides the game's "
            << mib(m.Anonymous - std::min(m.Anonymous, m.GameHeap))
            << " MiB (driver buffers and JIT code; its compiler's C++ heap " << mib(m.OtherHeap) << " MiB)";
    else
        out << ", heap and anonymous pages " << mib(m.Anonymous) << " MiB";
    out << "\n";
}

} // namespace Desktop
