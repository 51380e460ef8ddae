// How the baked glyph atlas is kept in the binary: every value cut to a number of bits (the nearest of
// that many levels spread evenly over 0-255) and every row written as its difference from the row above.
// The distance fields change slowly downwards, so the differences are mostly small and the binary
// compresses far better; fewer levels make them smaller still. The baker stores, the program restores
// once, on first use.
#pragma once

#include <span>
#include <vector>

namespace Render
{

// The stored form of a width-wide atlas at `bits` bits a value (1-8; 8 keeps every value).
std::vector<unsigned char> StoreAtlasRows(std::span<const unsigned char> pixels, int width, int bits);
// The atlas back from its stored form: the full 0-255 range, each value the level nearest the baked one.
std::vector<unsigned char> RestoreAtlasRows(std::span<const unsigned char> stored, int width, int bits);

} // namespace Render
