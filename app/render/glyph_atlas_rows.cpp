#include "app/render/glyph_atlas_rows.h"

#include <cstddef>

namespace Render
{

namespace
{
int Levels(int bits)
{
    return (1 << bits) - 1;
}
} // namespace

std::vector<unsigned char> StoreAtlasRows(std::span<const unsigned char> pixels, int width, int bits)
{
    const int top = Levels(bits);
    std::vector<unsigned char> levels(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        levels[i] = static_cast<unsigned char>((pixels[i] * top + 127) / 255);
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<unsigned char> stored(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        stored[i] = static_cast<unsigned char>(levels[i] - (i >= w ? levels[i - w] : 0));
    return stored;
}

std::vector<unsigned char> RestoreAtlasRows(std::span<const unsigned char> stored, int width, int bits)
{
    const int top = Levels(bits);
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<unsigned char> pixels(stored.begin(), stored.end());
    for (std::size_t i = w; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(pixels[i] + pixels[i - w]);
    for (unsigned char& v : pixels)
        v = static_cast<unsigned char>((v * 255 + top / 2) / top);
    return pixels;
}

} // namespace Render
