/*
 * Turns text into textured quads with the metrics of one baked face. Layout decodes the string,
 * has BreakLines split it, then walks each line, taking shapes from Glyph and gaps from Kern.
 * MeasureLine adds up the same advances and kerning, so wrapping, alignment and drawing agree on
 * widths. Screen y grows upwards, so later lines lie at smaller y. The constructor fills the
 * lookup table that the const methods then only read.
 */
#include "app/render/font.h"

#include "engine/ui/utf8.h"

#include <algorithm>

namespace Render
{

namespace
{
// Keeps m_Fallback non-null for a face without even a "?", so Glyph can return a reference in
// every case.
const BakedGlyph kNothing{};
} // namespace

Font::Font(const BakedFace& face, const BakedAtlas& atlas)
    : m_Face(face), m_Name(face.Name), m_AtlasSize(static_cast<float>(std::max(atlas.Width, 1)),
                                                   static_cast<float>(std::max(atlas.Height, 1))),
      m_BasePixels(atlas.BasePixels)
{
    for (const BakedGlyph& g : face.Glyphs)
        if (g.CodePoint < 128)
            m_Ascii[g.CodePoint] = &g;
    m_Fallback = m_Ascii[static_cast<unsigned>(U'?')];
    if (!m_Fallback)
        m_Fallback = &kNothing;
}

const BakedGlyph& Font::Glyph(char32_t c) const
{
    if (c < 128)
        return m_Ascii[c] ? *m_Ascii[c] : *m_Fallback;
    const auto glyphs = m_Face.Glyphs;
    // The search needs glyphs in ascending code point order, which the baker's ascending ranges
    // give. It stops at the first glyph not below c, so a missing character lands on a higher one
    // and the equality test below must reject it.
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c,
                                     [](const BakedGlyph& g, char32_t point) { return g.CodePoint < point; });
    return it != glyphs.end() && it->CodePoint == c ? *it : *m_Fallback;
}

float Font::Kern(char32_t a, char32_t b) const
{
    // Kerning is baked by the characters drawn, so a missing one kerns as the "?" that stands in for it.
    const BakedKerning key{Glyph(a).CodePoint, Glyph(b).CodePoint, 0.0f};
    const auto pairs = m_Face.Kerning;
    // Pairs must be sorted by First, then Second, as the baker's nested loops write them. A pair
    // that is not listed kerns by zero.
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                     [](const BakedKerning& x, const BakedKerning& y) {
                                         return x.First != y.First ? x.First < y.First : x.Second < y.Second;
                                     });
    return it != pairs.end() && it->First == key.First && it->Second == key.Second ? it->Advance : 0.0f;
}

float Font::MeasureLine(const std::u32string& line, float pixelSize) const
{
    // Baked metrics are in atlas pixels: with a base of 48, text of 24 pixels has k = 0.5, and an
    // advance of 30 becomes 15.
    const float k = pixelSize / m_BasePixels;
    float x = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        x += Glyph(line[i]).Advance * k;
        if (i + 1 < line.size())
            x += Kern(line[i], line[i + 1]) * k;
    }
    return x;
}

std::vector<std::u32string> Font::BreakLines(const std::u32string& text, float pixelSize, float width,
                                             bool wrap) const
{
    std::vector<std::u32string> lines;
    std::u32string paragraph;
    auto flush = [&](const std::u32string& para)
    {
        if (!wrap || width <= 0.0f || MeasureLine(para, pixelSize) <= width)
        {
            lines.push_back(para);
            return;
        }
        std::u32string line;
        std::size_t start = 0;
        // The bound includes the end so that a trailing space yields one last empty word: "ab "
        // keeps its space, and the caret stands after it.
        while (start <= para.size())
        {
            std::size_t space = para.find(U' ', start);
            const std::u32string word =
                para.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // At width 100, a line of 60 whose candidate measures 110 is pushed, and the word
            // starts the next line. A single word of 130 stays whole and overflows, because an
            // empty line takes any word.
            if (!line.empty() && MeasureLine(candidate, pixelSize) > width)
            {
                lines.push_back(line);
                line = word;
            }
            else
            {
                line = candidate;
            }
            if (space == std::u32string::npos)
                break;
            start = space + 1;
        }
        lines.push_back(line);
    };
    for (char32_t c : text)
    {
        if (c == U'\n')
        {
            flush(paragraph);
            paragraph.clear();
        }
        else if (c != U'\r')
        {
            paragraph += c;
        }
    }
    // Runs even for empty text, so there is at least one line; Layout relies on that for
    // lines.size() - 1 and for the caret.
    flush(paragraph);
    return lines;
}

TextLayout Font::Layout(const std::string& utf8, float pixelSize, const Engine::UiRect& rect,
                        Engine::TextAnchor alignment, bool wrap, float lineSpacing) const
{
    TextLayout out;
    if (pixelSize <= 0.0f)
        return out;
    const std::vector<char32_t> points = Engine::Utf8::Decode(utf8);
    const std::vector<std::u32string> lines =
        BreakLines(std::u32string(points.begin(), points.end()), pixelSize, rect.Width(), wrap);
    const float k = pixelSize / m_BasePixels;
    const float ascent = m_Face.Ascent, descent = m_Face.Descent;
    const float lineHeight = (ascent - descent + m_Face.LineGap) * k * lineSpacing;
    // Descent is negative, so ascent - descent is a full line. With 30, -8, a gap of 2, k and
    // spacing 1, two lines take 38 + 40 = 78.
    const float blockHeight = (ascent - descent) * k + lineHeight * static_cast<float>(lines.size() - 1);
    const float hf = Engine::Text::HorizontalFraction(alignment);
    const float vf = Engine::Text::VerticalFraction(alignment);
    // The fraction shares out the spare height: a block of 40 in a rectangle of 100 with vf 0.5
    // has its top 70 above Min.y.
    const float top = rect.Min.y + blockHeight + (rect.Height() - blockHeight) * vf;
    float widest = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li)
    {
        const std::u32string& line = lines[li];
        const float width = MeasureLine(line, pixelSize);
        widest = std::max(widest, width);
        float x = rect.Min.x + (rect.Width() - width) * hf;
        const float baseline = top - ascent * k - lineHeight * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            const BakedGlyph& g = Glyph(line[i]);
            // A glyph without a bitmap, such as a space, gets no quad but still moves x on.
            if (g.Width > 0 && g.Height > 0)
            {
                // The bitmap's rows run downwards in the atlas, so the quad's bottom takes the last row.
                const glm::vec2 size(g.Width, g.Height);
                const glm::vec2 topLeft(g.X, g.Y);
                GlyphQuad q;
                // The offsets lead from the pen on the baseline to the bitmap's bottom-left
                // corner; a negative OffsetY reaches below the baseline.
                q.Min = {x + g.OffsetX * k, baseline + g.OffsetY * k};
                q.Max = q.Min + size * k;
                q.UvMin = glm::vec2(topLeft.x, topLeft.y + size.y) / m_AtlasSize;
                q.UvMax = glm::vec2(topLeft.x + size.x, topLeft.y) / m_AtlasSize;
                out.Quads.push_back(q);
            }
            x += g.Advance * k;
            if (i + 1 < line.size())
                x += Kern(line[i], line[i + 1]) * k;
        }
        // Set outside the character loop, so an empty last line still gets a caret.
        if (li + 1 == lines.size())
        {
            out.Caret = {x, baseline + descent * k};
            out.CaretHeight = (ascent - descent) * k;
        }
    }
    out.Size = {widest, blockHeight};
    return out;
}

float Font::FieldPerPixel(float pixelSize)
{
    const float marginPerEm = static_cast<float>(kGlyphPadding) / kGlyphBasePixels;
    // With a margin of an eighth of an em, text of 24 pixels has a 3-pixel margin and the value
    // changes by kEdge / 3 per pixel. Sizes below 1 count as 1, which avoids dividing by zero.
    return kEdge / (marginPerEm * std::max(pixelSize, 1.0f));
}

float Font::Thickening(float pixelSize)
{
    constexpr float kMost = 0.3f, kFrom = 12.0f, kTo = 24.0f;
    // At 18 pixels this is 0.3 * 6 / 12 = 0.15; the clamp holds it at 0.3 for 12 pixels and below.
    return kMost * std::clamp((kTo - pixelSize) / (kTo - kFrom), 0.0f, 1.0f);
}

} // namespace Render
