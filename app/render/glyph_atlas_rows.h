// How the baked glyph atlas is kept in the binary: every value as the nearest of a few levels, and every
// row as its difference from the row above. The distance fields change slowly downwards, so the
// differences are mostly small and the binary compresses far better; fewer levels make them smaller still.
// The baker stores, the program restores once, on first use.
#pragma once

#include <span>
#include <vector>

namespace Render
{

// The values (0-255, ascending, 0 and 255 among them) that 2^bits levels stand for (4 to 8 bits), in a
// field that falls from kGlyphOnEdge to 0 over `padding` atlas pixels: every value at 8 bits. With fewer,
// the levels lie finest (at the spacing of one bit more) where text at its baked size or larger softens
// its outline, three quarters of a pixel on either side of it (as the text shader does), and evenly apart
// over the rest of the field, which only smaller text reads: a screen pixel there spans more atlas pixels,
// so a coarser value moves its edge as little.
std::vector<unsigned char> AtlasLevels(int bits, int padding);

// The stored form of a width-wide atlas: each value's nearest level, rows as differences.
std::vector<unsigned char> StoreAtlasRows(std::span<const unsigned char> pixels, int width,
                                          std::span<const unsigned char> levels);
// The atlas back from its stored form, each value the level it was stored as.
std::vector<unsigned char> RestoreAtlasRows(std::span<const unsigned char> stored, int width,
                                            std::span<const unsigned char> levels);

} // namespace Render
