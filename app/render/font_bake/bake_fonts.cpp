// Build-time tool: bakes the interface's glyph atlas (atlas_baker.h) and writes it as a C++ source file.
//
//   glidepot_bake_fonts OUT.cpp REGULAR.ttf BOLD.ttf [--base PIXELS] [--padding PIXELS] [--bits N] [--ascii]
// --base bakes at another em size than kGlyphBasePixels; --padding gives the distance field another margin
// than kGlyphPadding (atlas pixels); --bits N keeps each atlas value in the binary as one of 2^N levels,
// finest around the glyphs' outlines (AtlasLevels); --ascii keeps printable ASCII and the middle dot only
// (the browser build, whose download must stay small, shows no other text).
#include "app/render/font_bake/atlas_baker.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

bool ReadText(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// The whole-number argument after position i, if it lies in [low, high].
bool WholeNumber(int argc, char** argv, int& i, int low, int high, int& out)
{
    if (i + 1 >= argc)
        return false;
    char* end = nullptr;
    const long v = std::strtol(argv[++i], &end, 10);
    out = static_cast<int>(v);
    return end != argv[i] && *end == '\0' && v >= low && v <= high;
}

} // namespace

int main(int argc, char** argv)
{
    Render::FontBake::Options options;
    bool usage = argc < 4;
    for (int i = 4; i < argc && !usage; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--ascii")
            options.AsciiOnly = true;
        else if (arg == "--base" && i + 1 < argc)
            usage = (options.BasePixels = std::strtof(argv[++i], nullptr)) < 8.0f;
        else if (arg == "--padding")
            usage = !WholeNumber(argc, argv, i, 1, 32, options.Padding);
        else if (arg == "--bits")
            usage = !WholeNumber(argc, argv, i, 4, 8, options.Bits);
        else
            usage = true;
    }
    if (usage)
    {
        std::fprintf(stderr, "usage: glidepot_bake_fonts OUT.cpp REGULAR.ttf BOLD.ttf [--base PIXELS] "
                             "[--padding PIXELS] [--bits 4-8] [--ascii]\n");
        return 2;
    }
    Render::FontBake::Atlas atlas;
    std::string error;
    if (!Render::FontBake::Bake(argv[2], argv[3], options, atlas, error))
    {
        std::fprintf(stderr, "glidepot_bake_fonts: %s\n", error.c_str());
        return 1;
    }
    const std::string text = Render::FontBake::AtlasSource(atlas);

    // Written only when it changed, so a rebuild of the tool does not recompile the atlas.
    std::string previous;
    if (ReadText(argv[1], previous) && previous == text)
        return 0;
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    if (!file)
    {
        std::fprintf(stderr, "glidepot_bake_fonts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
