// The font baker's options (the distance field's margin, the levels each value is kept as) and the stored
// form of the atlas, checked on atlases baked here from the font files, as the browser's build bakes them.
#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU

#include "app/render/font_bake/atlas_baker.h"
#include "app/render/glyph_atlas_rows.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Render::BakedGlyph;
using Render::FontBake::Atlas;
using Render::FontBake::Options;

// The browser build's bake (24 px, ASCII) with another margin and number of bits.
Atlas BakeAt(int padding, int bits)
{
    Options options;
    options.BasePixels = 24.0f;
    options.AsciiOnly = true;
    options.Padding = padding;
    options.Bits = bits;
    const std::string fonts = std::string(GLIDEPOT_SOURCE_DIR) + "/assets/fonts/";
    Atlas atlas;
    std::string error;
    EXPECT_TRUE(Render::FontBake::Bake(fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf", options,
                                       atlas, error))
        << error;
    return atlas;
}

int Value(const Atlas& atlas, const BakedGlyph& g, int x, int y)
{
    return atlas.Pixels[static_cast<std::size_t>(g.Y + y) * atlas.Width + g.X + x];
}

// A narrower margin moves every bitmap by the margin it loses and keeps the glyph's outline where it was
// in the text; the field then falls twice as fast and has still about reached 0 at the bitmap's edge.
TEST(FontBake, ANarrowerMarginKeepsMetricsAndOutlines)
{
    const Atlas wide = BakeAt(6, 8);
    const Atlas narrow = BakeAt(3, 8);
    ASSERT_FALSE(wide.Pixels.empty());
    ASSERT_FALSE(narrow.Pixels.empty());
    EXPECT_LT(narrow.Height, wide.Height);
    for (const auto& [w, n] :
         {std::pair{&wide.Regular, &narrow.Regular}, std::pair{&wide.Bold, &narrow.Bold}})
    {
        EXPECT_EQ(n->Ascent, w->Ascent);
        EXPECT_EQ(n->Descent, w->Descent);
        EXPECT_EQ(n->Kerning.size(), w->Kerning.size());
        ASSERT_EQ(n->Glyphs.size(), w->Glyphs.size());
        for (std::size_t i = 0; i < w->Glyphs.size(); ++i)
        {
            const BakedGlyph& a = w->Glyphs[i];
            const BakedGlyph& b = n->Glyphs[i];
            const auto c = static_cast<unsigned>(a.CodePoint);
            EXPECT_EQ(b.Advance, a.Advance) << c;
            if (a.Width == 0)
            {
                EXPECT_EQ(b.Width, 0) << c;
                continue;
            }
            ASSERT_EQ(b.Width + 6, a.Width) << c;
            ASSERT_EQ(b.Height + 6, a.Height) << c;
            EXPECT_EQ(b.OffsetX, a.OffsetX + 3.0f) << c;
            EXPECT_EQ(b.OffsetY, a.OffsetY + 3.0f) << c;
            int inside = 0;
            for (int y = 0; y < b.Height; ++y)
                for (int x = 0; x < b.Width; ++x)
                {
                    const int vn = Value(narrow, b, x, y), vw = Value(wide, a, x + 3, y + 3);
                    ASSERT_EQ(vn >= Render::kGlyphOnEdge, vw >= Render::kGlyphOnEdge)
                        << c << " at " << x << "," << y;
                    inside += vn >= Render::kGlyphOnEdge;
                    // Where neither field is cut at 0 or 255, the narrow one's distance from the outline's
                    // value is twice the wide one's.
                    const int expected = Render::kGlyphOnEdge + 2 * (vw - Render::kGlyphOnEdge);
                    if (expected > 2 && expected < 253 && vn > 0 && vn < 255)
                    {
                        ASSERT_NEAR(vn, expected, 3) << c << " at " << x << "," << y;
                    }
                    // The bitmap's outer pixels lie at least the margin less half a pixel from the
                    // outline, where the field has nearly reached 0.
                    if (x == 0 || y == 0 || x == b.Width - 1 || y == b.Height - 1)
                    {
                        ASSERT_LE(vn, Render::kGlyphOnEdge / (2 * 3) + 1) << c << " at " << x << "," << y;
                    }
                }
            EXPECT_GT(inside, 0) << c;
        }
    }
}

// The levels a value can be stored as span the whole range; the field around the outline, where text
// softens its edge, comes back finer than elsewhere, and the empty atlas and the glyphs' insides exactly.
// 8 bits give the atlas back as it was.
TEST(FontBake, StoredRowsComeBackAsTheNearestLevels)
{
    const Atlas atlas = BakeAt(3, 8);
    ASSERT_FALSE(atlas.Pixels.empty());
    ASSERT_EQ(*std::max_element(atlas.Pixels.begin(), atlas.Pixels.end()), 255);
    const int band = 45; // three quarters of a pixel of the field, at 60 values a pixel
    for (int bits : {8, 6, 5, 4})
    {
        const std::vector<unsigned char> levels = Render::AtlasLevels(bits, 3);
        ASSERT_EQ(levels.size(), std::size_t{1} << bits);
        EXPECT_EQ(levels.front(), 0) << bits;
        EXPECT_EQ(levels.back(), 255) << bits;
        EXPECT_TRUE(std::adjacent_find(levels.begin(), levels.end(), std::greater_equal<>()) == levels.end())
            << bits << ": levels not strictly ascending";
        EXPECT_TRUE(std::binary_search(levels.begin(), levels.end(), Render::kGlyphOnEdge)) << bits;

        const std::vector<unsigned char> stored = Render::StoreAtlasRows(atlas.Pixels, atlas.Width, levels);
        const std::vector<unsigned char> back = Render::RestoreAtlasRows(stored, atlas.Width, levels);
        ASSERT_EQ(back.size(), atlas.Pixels.size()) << bits;
        if (bits == 8)
        {
            EXPECT_EQ(back, atlas.Pixels);
            continue;
        }
        // Half the spacing of one bit more, and the rounding of the level itself.
        const double fine = 255.0 / ((2 << bits) - 1) / 2.0 + 0.5;
        int nearOutline = 0;
        for (std::size_t i = 0; i < back.size(); ++i)
        {
            const int v = atlas.Pixels[i];
            int nearest = 255;
            for (unsigned char l : levels)
                nearest = std::min(nearest, std::abs(l - v));
            ASSERT_EQ(std::abs(back[i] - v), nearest) << bits << ": not the nearest level at " << i;
            if (std::abs(v - Render::kGlyphOnEdge) <= band)
            {
                ASSERT_LE(std::abs(back[i] - v), fine) << bits << " at " << i;
                ++nearOutline;
            }
        }
        EXPECT_GT(nearOutline, 1000) << "too little of the field lies near the outline to tell";
    }
}

std::vector<unsigned char> BytesOf(const std::string& source, const std::string& name)
{
    std::vector<unsigned char> bytes;
    const std::string open = name + "[] = {";
    const std::size_t from = source.find(open);
    if (from == std::string::npos)
        return bytes;
    const char* p = source.c_str() + from + open.size();
    while (*p && *p != '}')
    {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
        {
            ++p; // a comma or a line break
            continue;
        }
        bytes.push_back(static_cast<unsigned char>(v));
        p = end;
    }
    return bytes;
}

// The source the baker writes holds the levels and the stored rows, and restores them to the atlas.
TEST(FontBake, WrittenSourceRestoresTheBakedAtlas)
{
    const Atlas atlas = BakeAt(3, 5);
    ASSERT_FALSE(atlas.Pixels.empty());
    const std::string source = Render::FontBake::AtlasSource(atlas);
    const std::vector<unsigned char> levels = BytesOf(source, "kLevels");
    EXPECT_EQ(levels, Render::AtlasLevels(5, 3));
    const std::vector<unsigned char> stored = BytesOf(source, "kStoredRows");
    ASSERT_EQ(stored.size(), atlas.Pixels.size());
    const std::string call = "RestoreAtlasRows(kStoredRows, " + std::to_string(atlas.Width) + ", kLevels)";
    EXPECT_NE(source.find(call), std::string::npos) << "the atlas is not restored as " << call;
    const std::vector<unsigned char> back = Render::RestoreAtlasRows(stored, atlas.Width, levels);
    EXPECT_EQ(back, Render::RestoreAtlasRows(Render::StoreAtlasRows(atlas.Pixels, atlas.Width, levels),
                                             atlas.Width, levels));
}

} // namespace

#endif
