// Where the process's memory goes, for --bench: the game's own heap (C++ allocations made from the
// game's code, counted by the binary's operator new), the game binary's mapped pages, and the rest of the
// resident set, which on the desktop is the GL driver (its libraries, buffers, textures and JIT code).
#pragma once

#include <cstddef>
#include <iosfwd>

namespace Desktop
{

struct MemoryReport
{
    bool Counted = false;      // false where the sanitizers own operator new
    std::size_t GameHeap = 0;  // live bytes allocated from the game's code
    std::size_t GamePeak = 0;  // the most of them at once
    std::size_t OtherHeap = 0; // live bytes operator new gave to library code (the driver's compiler)
    std::size_t Resident = 0;  // the whole resident set
    std::size_t Binary = 0;    // resident pages of the game binary itself
    std::size_t Driver = 0;    // resident pages of the GL driver's libraries
    std::size_t Anonymous = 0; // resident heap and anonymous pages (game heap, driver buffers, JIT code)
};

MemoryReport MeasureMemory();
void PrintMemory(std::ostream& out, const MemoryReport& m);

} // namespace Desktop
