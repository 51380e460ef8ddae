/*
 * Halves the picture again and again by box averaging, each pass reading the level made just
 * before it, until both sides are 1. A 5 x 3 picture gives 2 x 1 and then 1 x 1.
 */
#include "app/render/mip_chain.h"

#include <algorithm>

namespace Render
{

std::vector<MipLevel> MipChain(int width, int height, const std::vector<unsigned char>& rgba)
{
    std::vector<MipLevel> levels;
    // A bad size or too short a buffer gives no levels, and so does a valid 1 x 1 picture.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return levels;
    const std::vector<unsigned char>* source = &rgba;
    int w = width, h = height;
    while (w > 1 || h > 1)
    {
        MipLevel next;
        next.Width = std::max(w / 2, 1);
        next.Height = std::max(h / 2, 1);
        next.Rgba.resize(static_cast<std::size_t>(next.Width) * next.Height * 4);
        for (int y = 0; y < next.Height; ++y)
            for (int x = 0; x < next.Width; ++x)
            {
                // The 2 x 2 block under this pixel, cut to the picture where it has an odd side of one.
                const int x0 = x * 2, y0 = y * 2;
                // The clamp only matters for a side of 1: there both taps hit the same pixel, so
                // dividing by four still gives a true average.
                const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
                const int taps[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
                for (int c = 0; c < 4; ++c)
                {
                    int sum = 0;
                    for (const auto& t : taps)
                        sum += (*source)[(static_cast<std::size_t>(t[1]) * w + t[0]) * 4 + c];
                    // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
                    next.Rgba[(static_cast<std::size_t>(y) * next.Width + x) * 4 + c] =
                        static_cast<unsigned char>((sum + 2) / 4);
                }
            }
        levels.push_back(std::move(next));
        // Taken anew after each push_back, which may move the levels elsewhere.
        source = &levels.back().Rgba;
        w = levels.back().Width;
        h = levels.back().Height;
    }
    return levels;
}

} // namespace Render
