// One typeface of the baked glyph atlas: lays text out as quads over the atlas's signed-distance glyphs,
// so text stays sharp at every size. A character the atlas lacks draws as "?". No GL here: the
// interface renderer owns the atlas texture.
#pragma once

#include "app/render/glyph_atlas_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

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
    // The face and the atlas must outlive the font (the baked ones live as long as the program).
    Font(const BakedFace& face, const BakedAtlas& atlas);

    // Lays out text of the given em size (pixels) in a rectangle: lines break at "\n" and, with wrap, at
    // spaces to fit the width; alignment places the block.
    TextLayout Layout(const std::string& utf8, float pixelSize, const Engine::UiRect& rect,
                      Engine::TextAnchor alignment, bool wrap, float lineSpacing) const;
    // Width of one line of text at an em size.
    float MeasureLine(const std::u32string& line, float pixelSize) const;

    const std::string& Name() const { return m_Name; }
    // The atlas value at a glyph's outline, 0 to 1.
    static constexpr float kEdge = kGlyphOnEdge / 255.0f;
    // How much the atlas value changes over one screen pixel in text of this em size (pixels): the field
    // falls from kEdge to 0 over the glyph's margin, which is the same share of an em in every atlas.
    static float FieldPerPixel(float pixelSize);
    // How many pixels text of this em size draws its outline beyond the glyph's: a few tenths for text
    // of a dozen pixels, whose thinnest strokes are under a pixel wide, and none from 24 pixels up.
    static float Thickening(float pixelSize);

private:
    // The baked glyph of a code point, or "?" for one the atlas lacks.
    const BakedGlyph& Glyph(char32_t c) const;
    float Kern(char32_t a, char32_t b) const;
    std::vector<std::u32string> BreakLines(const std::u32string& text, float pixelSize, float width,
                                           bool wrap) const;

    const BakedFace& m_Face;
    std::string m_Name;
    glm::vec2 m_AtlasSize{1.0f};
    float m_BasePixels = kGlyphBasePixels;
    const BakedGlyph* m_Ascii[128] = {}; // printable ASCII without a search
    const BakedGlyph* m_Fallback = nullptr;
};

} // namespace Render
