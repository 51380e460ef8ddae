// The font baker's work, apart from its command line so the tests can bake too: renders the interface's
// characters of two TrueType fonts as signed-distance glyphs, packs both faces into one atlas, and writes
// it with the layout metrics as the C++ source that defines BakedFonts().
#pragma once

#include "app/render/glyph_atlas_format.h"

#include <string>
#include <vector>

namespace Render::FontBake
{

struct Options
{
    float BasePixels = kGlyphBasePixels;
    int Padding = kGlyphPadding; // the distance field's margin, atlas pixels; the field reaches 0 there
    int Bits = 8;                // 2^Bits levels of each atlas value kept in the binary (AtlasLevels)
    bool AsciiOnly = false; // printable ASCII (and a middle dot) only, for a build that shows no other text
};

struct Face
{
    std::string Name;
    float Ascent = 0.0f, Descent = 0.0f, LineGap = 0.0f;
    std::vector<BakedGlyph> Glyphs;
    std::vector<BakedKerning> Kerning;
};

struct Atlas
{
    Options Baked;
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels; // as baked, every value kept
    Face Regular, Bold;
};

// Bakes the two fonts; false, with the reason in error, when one cannot be read.
bool Bake(const std::string& regularFile, const std::string& boldFile, const Options& options, Atlas& out,
          std::string& error);
// The source file of an atlas, its pixels stored as the levels of its options.
std::string AtlasSource(const Atlas& atlas);

} // namespace Render::FontBake
