// What the font baker writes and the interface renderer reads: the two typefaces as signed-distance
// glyphs packed into one single-channel atlas, with the metrics to lay text out. The baker runs at build
// time, so the binaries carry no font files and draw text without rendering a glyph at start.
#pragma once

#include <cstdint>
#include <span>

namespace Render
{

// Glyphs are baked at this em size (pixels) unless the baker is told another (BakedAtlas::BasePixels);
// text of any size scales them.
constexpr float kGlyphBasePixels = 48.0f;
// Distance-field margin around each glyph, in atlas pixels, unless the baker is told another (the
// browser's smaller glyphs take half of it, the same margin per em).
constexpr int kGlyphPadding = 6;
// The atlas value at a glyph's outline (0-255); the field falls off by this much over the margin, so its
// slope per atlas pixel follows the margin. Text draws the outline where the field crosses this value, its
// edge softened by the field's own change across a screen pixel, whatever that slope.
constexpr int kGlyphOnEdge = 180;

struct BakedGlyph
{
    char32_t CodePoint = 0;
    float Advance = 0.0f; // base pixels
    float OffsetX = 0.0f; // bottom-left of the bitmap from the pen, base pixels, y up
    float OffsetY = 0.0f;
    std::uint16_t X = 0, Y = 0;          // top-left of the bitmap in the atlas (rows run downwards)
    std::uint16_t Width = 0, Height = 0; // zero for a glyph with nothing to draw (a space)
};

struct BakedKerning
{
    char32_t First = 0, Second = 0;
    float Advance = 0.0f; // base pixels, added between the two
};

struct BakedFace
{
    const char* Name = "";
    float Ascent = 0.0f, Descent = 0.0f, LineGap = 0.0f; // base pixels; descent is negative
    std::span<const BakedGlyph> Glyphs;                  // by code point, ascending
    std::span<const BakedKerning> Kerning;               // by (First, Second), ascending
};

struct BakedAtlas
{
    int Width = 0, Height = 0;
    std::span<const unsigned char> Pixels; // Width x Height, one byte each, top row first
    BakedFace Regular, Bold;
    float BasePixels = kGlyphBasePixels; // the em size the glyphs and every metric above are baked at
};

// The atlas compiled into the binary (generated at build time from assets/fonts).
const BakedAtlas& BakedFonts();

} // namespace Render
