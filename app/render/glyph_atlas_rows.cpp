#include "app/render/glyph_atlas_rows.h"

#include "app/render/glyph_atlas_format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace Render
{

namespace
{
// Appends `count` values evenly from `from` (included) towards `to`, which is included when `last` is.
void Spread(std::vector<unsigned char>& out, double from, double to, int count, bool last)
{
    const int steps = last ? count - 1 : count;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned char>(
            std::lround(steps > 0 ? from + (to - from) * static_cast<double>(i) / steps : from)));
}
} // namespace

std::vector<unsigned char> AtlasLevels(int bits, int padding)
{
    const int count = 1 << std::clamp(bits, 4, 8);
    std::vector<unsigned char> levels;
    if (count == 256)
    {
        for (int v = 0; v < 256; ++v)
            levels.push_back(static_cast<unsigned char>(v));
        return levels;
    }
    // The band around the outline, and as many levels as one bit more would space over it, an odd count
    // so that the outline's own value is one; 0 and 255 keep a level each outside it.
    const int half = static_cast<int>(std::lround(0.75 * kGlyphOnEdge / std::max(padding, 1)));
    const int low = std::max(0, kGlyphOnEdge - half), high = std::min(255, kGlyphOnEdge + half);
    const double fine = 255.0 / (2.0 * count - 1.0);
    const int ends = (low > 0 ? 1 : 0) + (high < 255 ? 1 : 0);
    int band = std::min(static_cast<int>((high - low) / fine) + 1, count - ends);
    band -= band % 2 == 0 ? 1 : 0;
    // The other levels go below and above the band in proportion to the values there.
    const int rest = count - band;
    int above = high < 255
                    ? std::max(1, static_cast<int>(std::lround(rest * (255.0 - high) / (low + 255.0 - high))))
                    : 0;
    above = low > 0 ? std::min(above, rest - 1) : rest;
    const int below = rest - above;
    Spread(levels, 0.0, low, below, false);
    Spread(levels, low, high, band, true);
    Spread(levels, 255.0, high, above, false);
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<unsigned char> StoreAtlasRows(std::span<const unsigned char> pixels, int width,
                                          std::span<const unsigned char> levels)
{
    unsigned char nearest[256] = {};
    for (int v = 0; v < 256; ++v)
        for (std::size_t i = 1; i < levels.size(); ++i)
            if (std::abs(levels[i] - v) < std::abs(levels[nearest[v]] - v))
                nearest[v] = static_cast<unsigned char>(i);
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<unsigned char> stored(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        stored[i] = static_cast<unsigned char>(nearest[pixels[i]] - (i >= w ? nearest[pixels[i - w]] : 0));
    return stored;
}

std::vector<unsigned char> RestoreAtlasRows(std::span<const unsigned char> stored, int width,
                                            std::span<const unsigned char> levels)
{
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<unsigned char> pixels(stored.begin(), stored.end());
    for (std::size_t i = w; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(pixels[i] + pixels[i - w]);
    for (unsigned char& v : pixels)
        v = levels[std::min<std::size_t>(v, levels.size() - 1)];
    return pixels;
}

} // namespace Render
