#include "app/render/font.h"

#include "engine/log/log.h"
#include "engine/ui/utf8.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Render
{

namespace
{
constexpr int kAtlasSize = 1024;
constexpr float kBasePixels = 48.0f;
constexpr int kPadding = 6;
constexpr float kDistanceScale = 180.0f / kPadding;
} // namespace

Font::Font() : m_Info(std::make_unique<stbtt_fontinfo>()) {}

Font::~Font()
{
    if (m_Texture)
        glDeleteTextures(1, &m_Texture);
}

bool Font::Load(std::span<const unsigned char> ttf, const std::string& name)
{
    m_Name = name;
    if (ttf.empty() || !stbtt_InitFont(m_Info.get(), ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    {
        Engine::Log::Error("font " + name + ": not a TrueType font");
        return false;
    }
    m_BaseScale = stbtt_ScaleForMappingEmToPixels(m_Info.get(), kBasePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, &gap);
    m_Ascent = ascent * m_BaseScale;
    m_Descent = descent * m_BaseScale;
    m_LineGap = gap * m_BaseScale;

    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    std::vector<unsigned char> empty(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Printable ASCII up front, so the first frames do not stall on glyph rendering.
    for (char32_t c = 32; c < 127; ++c)
        GetGlyph(c);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t c)
{
    auto it = m_Glyphs.find(c);
    if (it != m_Glyphs.end())
        return it->second;
    Glyph g;
    g.Index = stbtt_FindGlyphIndex(m_Info.get(), static_cast<int>(c));
    if (g.Index == 0 && c != U'?' && c != U' ')
    {
        const Glyph fallback = GetGlyph(U'?');
        return m_Glyphs.emplace(c, fallback).first->second;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(m_Info.get(), g.Index, &advance, &bearing);
    g.Advance = advance * m_BaseScale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(m_Info.get(), m_BaseScale, g.Index, kPadding, 180, kDistanceScale,
                                           &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0)
    {
        if (m_PenX + w + 1 > kAtlasSize)
        {
            m_PenX = 1;
            m_PenY += m_RowHeight + 1;
            m_RowHeight = 0;
        }
        if (m_PenY + h + 1 > kAtlasSize)
        {
            if (!m_FullReported)
                Engine::Log::Warning("font " + m_Name +
                                     ": glyph atlas full; further characters are left out");
            m_FullReported = true;
        }
        else
        {
            glBindTexture(GL_TEXTURE_2D, m_Texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, m_PenX, m_PenY, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
            // The bitmap's rows run downwards from yoff (stb's y is down); the atlas keeps them as given.
            g.Valid = true;
            g.Size = {static_cast<float>(w), static_cast<float>(h)};
            g.Offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
            g.UvMin = {static_cast<float>(m_PenX) / kAtlasSize, static_cast<float>(m_PenY + h) / kAtlasSize};
            g.UvMax = {static_cast<float>(m_PenX + w) / kAtlasSize, static_cast<float>(m_PenY) / kAtlasSize};
            m_PenX += w + 1;
            m_RowHeight = std::max(m_RowHeight, h);
        }
    }
    if (sdf)
        stbtt_FreeSDF(sdf, nullptr);
    return m_Glyphs.emplace(c, g).first->second;
}

float Font::Kern(char32_t a, char32_t b)
{
    return stbtt_GetGlyphKernAdvance(m_Info.get(), GetGlyph(a).Index, GetGlyph(b).Index) * m_BaseScale;
}

float Font::MeasureLine(const std::u32string& line, float pixelSize)
{
    const float k = pixelSize / kBasePixels;
    float x = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        x += GetGlyph(line[i]).Advance * k;
        if (i + 1 < line.size())
            x += Kern(line[i], line[i + 1]) * k;
    }
    return x;
}

std::vector<std::u32string> Font::BreakLines(const std::u32string& text, float pixelSize, float width,
                                             bool wrap)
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
        while (start <= para.size())
        {
            std::size_t space = para.find(U' ', start);
            const std::u32string word =
                para.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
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
    flush(paragraph);
    return lines;
}

TextLayout Font::Layout(const std::string& utf8, float pixelSize, const Engine::UiRect& rect,
                        Engine::TextAnchor alignment, bool wrap, float lineSpacing)
{
    TextLayout out;
    if (pixelSize <= 0.0f || m_BaseScale <= 0.0f)
        return out;
    const std::vector<char32_t> points = Engine::Utf8::Decode(utf8);
    const std::vector<std::u32string> lines =
        BreakLines(std::u32string(points.begin(), points.end()), pixelSize, rect.Width(), wrap);
    const float k = pixelSize / kBasePixels;
    const float lineHeight = (m_Ascent - m_Descent + m_LineGap) * k * lineSpacing;
    const float blockHeight = (m_Ascent - m_Descent) * k + lineHeight * static_cast<float>(lines.size() - 1);
    const float hf = Engine::Text::HorizontalFraction(alignment);
    const float vf = Engine::Text::VerticalFraction(alignment);
    const float top = rect.Min.y + blockHeight + (rect.Height() - blockHeight) * vf;
    float widest = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li)
    {
        const std::u32string& line = lines[li];
        const float width = MeasureLine(line, pixelSize);
        widest = std::max(widest, width);
        float x = rect.Min.x + (rect.Width() - width) * hf;
        const float baseline = top - m_Ascent * k - lineHeight * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            const Glyph& g = GetGlyph(line[i]);
            if (g.Valid)
            {
                GlyphQuad q;
                q.Min = {x + g.Offset.x * k, baseline + g.Offset.y * k};
                q.Max = q.Min + g.Size * k;
                q.UvMin = g.UvMin;
                q.UvMax = g.UvMax;
                out.Quads.push_back(q);
            }
            x += g.Advance * k;
            if (i + 1 < line.size())
                x += Kern(line[i], line[i + 1]) * k;
        }
        if (li + 1 == lines.size())
        {
            out.Caret = {x, baseline + m_Descent * k};
            out.CaretHeight = (m_Ascent - m_Descent) * k;
        }
    }
    out.Size = {widest, blockHeight};
    return out;
}

} // namespace Render
