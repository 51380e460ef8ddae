// The glyph atlas baked at build time, checked against the font files it was made from, and the text
// layout over it. Built where the renderer is (the desktop libraries are installed).
#include <gtest/gtest.h>

#ifdef GLIDEPOT_HAVE_RENDER_CPU

#include "app/render/font.h"
#include "app/render/font_bake/stb_truetype_impl.h"
#include "app/render/glyph_atlas_format.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Render::BakedFace;
using Render::BakedFonts;
using Render::BakedGlyph;
using Render::Font;

// A font file read with stb_truetype, as the baker reads it.
class SourceFont
{
public:
    // Reads the whole file into m_Bytes and hands it to stb_truetype. A file that can't be opened
    // leaves m_Bytes empty, and the && then keeps stbtt_InitFont from parsing a buffer that holds
    // nothing. Callers check Ok() before asking for metrics.
    explicit SourceFont(const std::string& file)
    {
        std::ifstream in(std::string(GLIDEPOT_SOURCE_DIR) + "/assets/fonts/" + file, std::ios::binary);
        m_Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        m_Ok = !m_Bytes.empty() && stbtt_InitFont(&m_Info, m_Bytes.data(), 0);
        // Font units become pixels at the size the atlas was baked for, so the metrics below
        // compare directly with the baked ones.
        if (m_Ok)
            m_Scale = stbtt_ScaleForMappingEmToPixels(&m_Info, Render::kGlyphBasePixels);
    }
    bool Ok() const { return m_Ok; }
    float Advance(char32_t c) const
    {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&m_Info, Index(c), &advance, &bearing);
        return static_cast<float>(advance) * m_Scale;
    }
    float Kern(char32_t a, char32_t b) const
    {
        // The order of the pair matters: a is the left character, b the one that follows it.
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&m_Info, Index(a), Index(b))) * m_Scale;
    }
    float Ascent() const
    {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&m_Info, &ascent, &descent, &gap);
        return static_cast<float>(ascent) * m_Scale;
    }
    // stb_truetype gives index 0, the font's missing-glyph shape, for a character the font does
    // not define.
    int Index(char32_t c) const { return stbtt_FindGlyphIndex(&m_Info, static_cast<int>(c)); }

private:
    // stbtt_fontinfo keeps a pointer into this buffer instead of a copy, so the bytes must stay
    // unchanged for as long as m_Info is used.
    std::vector<unsigned char> m_Bytes;
    stbtt_fontinfo m_Info{};
    bool m_Ok = false;
    float m_Scale = 0.0f;
};

struct FaceCase
{
    const char* File;
    // A function, not a reference, so that BakedFonts() is first called when a test runs and not
    // while the parameters are being registered.
    const BakedFace& (*Face)();
};
const BakedFace& RegularFace()
{
    return BakedFonts().Regular;
}
const BakedFace& BoldFace()
{
    return BakedFonts().Bold;
}

class BakedFaceTest : public ::testing::TestWithParam<FaceCase>
{
};

// Searches linearly, so it finds a glyph even when the table is out of order; the order has a test
// of its own. The result points into the face's table, and is null when the character is not
// baked.
const BakedGlyph* Find(const BakedFace& face, char32_t c)
{
    for (const BakedGlyph& g : face.Glyphs)
        if (g.CodePoint == c)
            return &g;
    return nullptr;
}

TEST_P(BakedFaceTest, MetricsAreTheFontFilesOwn)
{
    const SourceFont source(GetParam().File);
    ASSERT_TRUE(source.Ok()) << GetParam().File;
    const BakedFace& face = GetParam().Face();
    EXPECT_FLOAT_EQ(face.Ascent, source.Ascent());
    EXPECT_LT(face.Descent, 0.0f);
    for (char32_t c : std::u32string(U"AVTo?é 1"))
    {
        const BakedGlyph* g = Find(face, c);
        ASSERT_NE(g, nullptr) << static_cast<unsigned>(c);
        EXPECT_FLOAT_EQ(g->Advance, source.Advance(c)) << static_cast<unsigned>(c);
    }
    // The layout's line width carries the font's kerning of each pair.
    const Font font(face, BakedFonts());
    for (const std::u32string& pair : {std::u32string(U"AV"), std::u32string(U"To"), std::u32string(U"Av")})
    {
        const float expected =
            source.Advance(pair[0]) + source.Advance(pair[1]) + source.Kern(pair[0], pair[1]);
        EXPECT_FLOAT_EQ(font.MeasureLine(pair, Render::kGlyphBasePixels), expected);
    }
    // If this pair had no kerning in the font, the width check above would pass for AV even with a
    // layout that ignored kerning.
    EXPECT_NE(source.Kern(U'A', U'V'), 0.0f) << "the pair that shows kerning has none in this font";
}

TEST_P(BakedFaceTest, TablesAreStrictlyAscendingForTheirSearches)
{
    const BakedFace& face = GetParam().Face();
    ASSERT_FALSE(face.Glyphs.empty());
    // The predicate matches a neighbour that is equal or smaller, so reaching the end proves that
    // the code points ascend without duplicates.
    EXPECT_EQ(std::adjacent_find(face.Glyphs.begin(), face.Glyphs.end(),
                                 [](const BakedGlyph& a, const BakedGlyph& b)
                                 { return a.CodePoint >= b.CodePoint; }),
              face.Glyphs.end());
    // Pairs are ordered by First, then by Second. (A,V) followed by (B,A) passes because First
    // rises; (A,V) followed by (A,T) or by a second (A,V) is caught by the comparison of Second.
    EXPECT_EQ(std::adjacent_find(face.Kerning.begin(), face.Kerning.end(),
                                 [](const Render::BakedKerning& a, const Render::BakedKerning& b)
                                 { return a.First != b.First ? a.First > b.First : a.Second >= b.Second; }),
              face.Kerning.end());
}

INSTANTIATE_TEST_SUITE_P(Faces, BakedFaceTest,
                         ::testing::Values(FaceCase{"DejaVuSans.ttf", RegularFace},
                                           FaceCase{"DejaVuSans-Bold.ttf", BoldFace}));

// Every glyph's bitmap lies inside the atlas, apart from every other, and holds its outline; nothing else
// is drawn.
TEST(BakedAtlas, GlyphsArePackedWithoutOverlapAndHoldTheirOutlines)
{
    const Render::BakedAtlas& atlas = BakedFonts();
    ASSERT_EQ(atlas.Pixels.size(), static_cast<std::size_t>(atlas.Width) * atlas.Height);
    std::vector<const BakedGlyph*> drawn;
    for (const BakedFace* face : {&atlas.Regular, &atlas.Bold})
        for (const BakedGlyph& g : face->Glyphs)
            if (g.Width > 0)
                drawn.push_back(&g);
    ASSERT_GT(drawn.size(), 2u * 94u); // printable ASCII but the space, twice, at least
    // One mark for each atlas pixel, shared by both faces because their bitmaps lie in the same
    // atlas.
    std::vector<unsigned char> owner(atlas.Pixels.size(), 0);
    for (const BakedGlyph* g : drawn)
    {
        // These bounds must be asserted before the loops, which index owner and the pixels without
        // a check of their own.
        ASSERT_LE(g->X + g->Width, atlas.Width) << static_cast<unsigned>(g->CodePoint);
        ASSERT_LE(g->Y + g->Height, atlas.Height) << static_cast<unsigned>(g->CodePoint);
        int inside = 0;
        for (int y = g->Y; y < g->Y + g->Height; ++y)
            for (int x = g->X; x < g->X + g->Width; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y) * atlas.Width + x;
                ASSERT_EQ(owner[i], 0) << "glyphs overlap at " << x << "," << y;
                owner[i] = 1;
                inside += atlas.Pixels[i] >= Render::kGlyphOnEdge;
            }
        EXPECT_GT(inside, 0) << "no outline in the bitmap of " << static_cast<unsigned>(g->CodePoint);
    }
    // Between the bitmaps the atlas is empty (a row restored wrongly from the stored form would show here).
    std::size_t stray = 0;
    for (std::size_t i = 0; i < owner.size(); ++i)
        stray += owner[i] == 0 && atlas.Pixels[i] != 0;
    EXPECT_EQ(stray, 0u);
}

// 300 wide and 100 high. Y grows upwards here, so Min is the lower left corner and UpperLeft
// starts at y = 300.
const Engine::UiRect kBox{{100.0f, 200.0f}, {400.0f, 300.0f}};

TEST(FontLayout, CharactersTheAtlasLacksDrawAsQuestionMarks)
{
    const Font font(BakedFonts().Regular, BakedFonts());
    // A CJK ideograph, an emoji, and a private-use point: none is baked.
    for (const char* missing : {"\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xEE\x80\x80"})
    {
        // Each missing character is several UTF-8 bytes but must give one question mark; a layout
        // that replaced it byte by byte would have more quads than "a?b".
        const auto shown = font.Layout(std::string("a") + missing + "b", 30.0f, kBox,
                                       Engine::TextAnchor::MiddleLeft, false, 1.0f);
        const auto asked = font.Layout("a?b", 30.0f, kBox, Engine::TextAnchor::MiddleLeft, false, 1.0f);
        ASSERT_EQ(shown.Quads.size(), asked.Quads.size());
        for (std::size_t i = 0; i < shown.Quads.size(); ++i)
        {
            // Equal corners show that the advances match, and equal texture corners that the same
            // bitmap is drawn.
            EXPECT_EQ(shown.Quads[i].Min, asked.Quads[i].Min);
            EXPECT_EQ(shown.Quads[i].UvMin, asked.Quads[i].UvMin);
        }
        EXPECT_EQ(shown.Size, asked.Size);
    }
}

TEST(FontLayout, QuadsSampleTheirGlyphsBitmapUpright)
{
    const Font font(BakedFonts().Bold, BakedFonts());
    const BakedGlyph* h = Find(BakedFonts().Bold, U'H');
    ASSERT_NE(h, nullptr);
    const auto layout =
        font.Layout("H", Render::kGlyphBasePixels, kBox, Engine::TextAnchor::LowerLeft, false, 1.0f);
    ASSERT_EQ(layout.Quads.size(), 1u);
    const Render::GlyphQuad& q = layout.Quads[0];
    const float w = static_cast<float>(BakedFonts().Width), ht = static_cast<float>(BakedFonts().Height);
    // At the base size a quad is the bitmap's own size; its top edge samples the bitmap's first row.
    EXPECT_FLOAT_EQ(q.Max.x - q.Min.x, h->Width);
    EXPECT_FLOAT_EQ(q.Max.y - q.Min.y, h->Height);
    EXPECT_FLOAT_EQ(q.UvMin.x * w, h->X);
    // Atlas rows count downwards while the layout's y grows upwards, so the quad's top edge takes
    // the smaller row. A glyph at row 10 with a height of 20 has UvMax.y at row 10 and UvMin.y at
    // row 30.
    EXPECT_FLOAT_EQ(q.UvMax.y * ht, h->Y);
    EXPECT_FLOAT_EQ(q.UvMin.y * ht, h->Y + h->Height);
}

TEST(FontLayout, LinesBreakAtNewlinesAndWrapAtSpaces)
{
    const Font font(BakedFonts().Regular, BakedFonts());
    const float size = 20.0f;
    // Rectangle widths are given in multiples of this word, so the cases don't depend on the
    // font's actual metrics. At 1.5 words the first word fits and the second does not.
    const float word = font.MeasureLine(U"word", size);
    struct Case
    {
        const char* Text;
        float Width;
        bool Wrap;
        int Lines;
    };
    const Case cases[] = {
        {"word word", word * 3.0f, true, 1},   // fits
        {"word word", word * 1.5f, true, 2},   // wraps at the space
        {"word word", word * 1.5f, false, 1},  // no wrapping: overflows
        {"word\nword", word * 5.0f, false, 2}, // a newline always breaks
        {"wordwordword", word, true, 1},       // one long word is never split
        {"", word, true, 1},                   // an empty text is one empty line
    };
    const BakedFace& face = BakedFonts().Regular;
    // Descent is negative, so subtracting it adds the part below the baseline. The sum is in
    // pixels at the base size and is scaled to the text's size.
    const float lineHeight = (face.Ascent - face.Descent + face.LineGap) * size / Render::kGlyphBasePixels;
    for (const Case& c : cases)
    {
        const Engine::UiRect rect{{0.0f, 0.0f}, {c.Width, 500.0f}};
        const auto layout = font.Layout(c.Text, size, rect, Engine::TextAnchor::UpperLeft, c.Wrap, 1.0f);
        // A one-line text in the same rectangle serves as the reference, which leaves only the
        // extra lines to compare. For the empty text the difference is 0, so it must be as tall as
        // "x".
        const auto single = font.Layout("x", size, rect, Engine::TextAnchor::UpperLeft, false, 1.0f);
        const float below = lineHeight * static_cast<float>(c.Lines - 1);
        EXPECT_NEAR(layout.Size.y, single.Size.y + below, 1e-3f) << c.Text;
        // The caret follows the last line, a line lower for each break.
        EXPECT_NEAR(single.Caret.y - layout.Caret.y, below, 1e-3f) << c.Text;
    }
    const auto one = font.Layout("word", size, kBox, Engine::TextAnchor::UpperLeft, false, 1.0f);
    EXPECT_FLOAT_EQ(one.Size.x, word);
}

TEST(FontLayout, AlignmentPlacesTheLineInTheRectangle)
{
    const Font font(BakedFonts().Regular, BakedFonts());
    const float width = font.MeasureLine(U"Level 12", 32.0f);
    struct Case
    {
        Engine::TextAnchor Anchor;
        float CaretX; // where the line ends
    };
    // A centred line ends half its width past the middle of the box: with a width of 120 that is
    // (100 + 400 + 120) / 2 = 310.
    const Case cases[] = {
        {Engine::TextAnchor::MiddleLeft, kBox.Min.x + width},
        {Engine::TextAnchor::MiddleCenter, (kBox.Min.x + kBox.Max.x + width) * 0.5f},
        {Engine::TextAnchor::MiddleRight, kBox.Max.x},
    };
    for (const Case& c : cases)
    {
        const auto layout = font.Layout("Level 12", 32.0f, kBox, c.Anchor, false, 1.0f);
        EXPECT_NEAR(layout.Caret.x, c.CaretX, 1e-3f) << static_cast<int>(c.Anchor);
    }
    const auto top = font.Layout("Level 12", 32.0f, kBox, Engine::TextAnchor::UpperLeft, false, 1.0f);
    const auto bottom = font.Layout("Level 12", 32.0f, kBox, Engine::TextAnchor::LowerLeft, false, 1.0f);
    // Changing the anchor from the bottom to the top moves the block by the free height of the
    // box: a block 40 high in this box of 100 moves by 60.
    EXPECT_NEAR(top.Caret.y - bottom.Caret.y, kBox.Height() - top.Size.y, 1e-3f);
    EXPECT_NEAR(bottom.Caret.y, kBox.Min.y, 1e-3f); // the block's bottom is the descender line
}

} // namespace

#endif
