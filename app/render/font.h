// One typeface as signed-distance glyphs in a texture atlas, so text stays sharp at every size. Glyphs
// are rendered into the atlas the first time they are used; a code point the font lacks draws as "?".
#pragma once

#include "app/render/gl.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace Render
{

struct GlyphQuad
{
    glm::vec2 Min, Max;     // screen pixels
    glm::vec2 UvMin, UvMax; // atlas coordinates
};

struct TextLayout
{
    std::vector<GlyphQuad> Quads;
    glm::vec2 Caret{0.0f}; // bottom of the caret after the last character
    float CaretHeight = 0.0f;
    glm::vec2 Size{0.0f}; // of the laid-out block
};

class Font
{
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font file's bytes must outlive the font.
    bool Load(std::span<const unsigned char> ttf, const std::string& name);

    // Lays out text of the given em size (pixels) in a rectangle: lines break at "\n" and, with wrap, at
    // spaces to fit the width; alignment places the block.
    TextLayout Layout(const std::string& utf8, float pixelSize, const Engine::UiRect& rect,
                      Engine::TextAnchor alignment, bool wrap, float lineSpacing);
    // Width of one line of text at an em size.
    float MeasureLine(const std::u32string& line, float pixelSize);

    GLuint Texture() const { return m_Texture; }
    // The atlas value at a glyph's outline, 0 to 1.
    static constexpr float kEdge = 180.0f / 255.0f;

private:
    struct Glyph
    {
        bool Valid = false;
        float Advance = 0.0f;   // in atlas pixels (base size)
        glm::vec2 Offset{0.0f}; // bottom-left of the bitmap from the pen, base pixels, y up
        glm::vec2 Size{0.0f};
        glm::vec2 UvMin{0.0f}, UvMax{0.0f};
        int Index = 0;
    };
    const Glyph& GetGlyph(char32_t c);
    float Kern(char32_t a, char32_t b);
    std::vector<std::u32string> BreakLines(const std::u32string& text, float pixelSize, float width,
                                           bool wrap);

    std::unique_ptr<stbtt_fontinfo> m_Info;
    std::string m_Name;
    float m_BaseScale = 0.0f;                                  // font units to base pixels
    float m_Ascent = 0.0f, m_Descent = 0.0f, m_LineGap = 0.0f; // base pixels
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    GLuint m_Texture = 0;
    int m_PenX = 1, m_PenY = 1, m_RowHeight = 0;
    bool m_FullReported = false;
};

} // namespace Render
