// Mipmap levels made on the CPU: sizes down to 1 x 1 and the averages under each pixel.
#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU

#include "app/render/mip_chain.h"

#include <iterator>
#include <vector>

namespace
{

using Render::MipChain;

std::vector<unsigned char> Fill(int w, int h, unsigned char (*value)(int x, int y, int c))
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] = value(x, y, c);
    return rgba;
}

TEST(MipChain, HalvesEachSideDownToOnePixel)
{
    struct Case
    {
        int Width, Height;
        std::vector<std::pair<int, int>> Levels;
    };
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}}, // the short side stays at one pixel
        {6, 3, {{3, 1}, {1, 1}}},         // odd sides round down
        {1, 1, {}},                       // nothing below a single pixel
    };
    for (const Case& c : cases)
    {
        const auto levels = MipChain(
            c.Width, c.Height, Fill(c.Width, c.Height, [](int, int, int) -> unsigned char { return 7; }));
        ASSERT_EQ(levels.size(), c.Levels.size()) << c.Width << "x" << c.Height;
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            EXPECT_EQ(levels[i].Width, c.Levels[i].first);
            EXPECT_EQ(levels[i].Height, c.Levels[i].second);
            EXPECT_EQ(levels[i].Rgba.size(),
                      static_cast<std::size_t>(levels[i].Width) * levels[i].Height * 4);
            for (unsigned char v : levels[i].Rgba)
                ASSERT_EQ(v, 7) << "a flat picture stays flat";
        }
    }
}

TEST(MipChain, EachPixelAveragesTheBlockUnderIt)
{
    // Level 0 holds x + 10 y in red, 255 at even x in green, and the channel's own number in blue and alpha.
    const auto levels = MipChain(
        4, 2,
        Fill(4, 2,
             [](int x, int y, int c) -> unsigned char {
                 return static_cast<unsigned char>(c == 0 ? x + 10 * y : c == 1 ? (x % 2 ? 0 : 255) : c);
             }));
    ASSERT_EQ(levels.size(), 2u);
    const Render::MipLevel& half = levels[0];
    ASSERT_EQ(half.Width, 2);
    ASSERT_EQ(half.Height, 1);
    // Left: red 0, 1, 10, 11 -> 5.5, rounded to 6; right: 2, 3, 12, 13 -> 7.5 -> 8. Green 255, 0 -> 127.5 ->
    // 128.
    const unsigned char expected[] = {6, 128, 2, 3, 8, 128, 2, 3};
    EXPECT_EQ(half.Rgba, std::vector<unsigned char>(std::begin(expected), std::end(expected)));
    // The last level averages the two pixels of the one before: red (6 + 8) / 2.
    const unsigned char last[] = {7, 128, 2, 3};
    EXPECT_EQ(levels[1].Rgba, std::vector<unsigned char>(std::begin(last), std::end(last)));
}

TEST(MipChain, APictureShorterThanItsSizeMakesNoLevels)
{
    EXPECT_TRUE(MipChain(4, 4, std::vector<unsigned char>(4 * 4 * 4 - 1)).empty());
    EXPECT_TRUE(MipChain(0, 4, {}).empty());
}

} // namespace

#endif
