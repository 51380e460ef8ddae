// Build-time tool: renders the interface's characters of two TrueType fonts as signed-distance glyphs,
// packs both faces into one atlas and writes it with the layout metrics as a C++ source file.
//
//   glidepot_bake_fonts OUT.cpp REGULAR.ttf BOLD.ttf [--base PIXELS] [--ascii]
// --base bakes at another em size than kGlyphBasePixels; --ascii keeps printable ASCII only (the browser
// build, whose download must stay small, shows no other text).
#include "app/render/font_bake/stb_truetype_impl.h"
#include "app/render/glyph_atlas_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// What the interface can show: printable ASCII, the Latin-1 letters and signs (names typed in text
// inputs) and the common typographic punctuation. Anything else draws as "?".
constexpr char32_t kAsciiRange[][2] = {{0x20, 0x7E}};
constexpr char32_t kRanges[][2] = {
    {0x20, 0x7E}, {0xA0, 0xFF}, {0x2013, 0x2014}, {0x2018, 0x201D}, {0x2022, 0x2022}, {0x2026, 0x2026},
};
constexpr int kAtlasWidth = 1024;
constexpr float kDistanceScale = static_cast<float>(Render::kGlyphOnEdge) / Render::kGlyphPadding;

struct Bitmap
{
    int Face = 0;
    std::size_t Glyph = 0;
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;
};

struct Face
{
    std::string Name;
    std::vector<unsigned char> File;
    stbtt_fontinfo Info{};
    float Scale = 0.0f;
    float Ascent = 0.0f, Descent = 0.0f, LineGap = 0.0f;
    std::vector<Render::BakedGlyph> Glyphs;
    std::vector<int> Indices; // the font's glyph index of each baked glyph
    std::vector<Render::BakedKerning> Kerning;
};

bool ReadFile(const char* path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

struct Options
{
    float BasePixels = Render::kGlyphBasePixels;
    std::span<const char32_t[2]> Ranges{kRanges};
};

bool LoadFace(Face& face, const char* path, std::vector<Bitmap>& bitmaps, int faceIndex,
              const Options& options)
{
    if (!ReadFile(path, face.File) ||
        !stbtt_InitFont(&face.Info, face.File.data(), stbtt_GetFontOffsetForIndex(face.File.data(), 0)))
    {
        std::fprintf(stderr, "glidepot_bake_fonts: %s is not a readable TrueType font\n", path);
        return false;
    }
    face.Scale = stbtt_ScaleForMappingEmToPixels(&face.Info, options.BasePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.Info, &ascent, &descent, &gap);
    face.Ascent = static_cast<float>(ascent) * face.Scale;
    face.Descent = static_cast<float>(descent) * face.Scale;
    face.LineGap = static_cast<float>(gap) * face.Scale;
    for (const auto& range : options.Ranges)
        for (char32_t c = range[0]; c <= range[1]; ++c)
        {
            const int index = stbtt_FindGlyphIndex(&face.Info, static_cast<int>(c));
            if (index == 0 && c != U' ')
                continue; // the font lacks it: it falls back to "?" at run time
            Render::BakedGlyph g;
            g.CodePoint = c;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face.Info, index, &advance, &bearing);
            g.Advance = static_cast<float>(advance) * face.Scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&face.Info, face.Scale, index, Render::kGlyphPadding, Render::kGlyphOnEdge,
                                  kDistanceScale, &w, &h, &xoff, &yoff);
            if (sdf && w > 0 && h > 0)
            {
                g.OffsetX = static_cast<float>(xoff);
                g.OffsetY = static_cast<float>(-(yoff + h));
                bitmaps.push_back({faceIndex, face.Glyphs.size(), w, h,
                                   std::vector<unsigned char>(sdf, sdf + static_cast<std::size_t>(w) * h)});
            }
            if (sdf)
                stbtt_FreeSDF(sdf, nullptr);
            face.Glyphs.push_back(g);
            face.Indices.push_back(index);
        }
    for (std::size_t a = 0; a < face.Glyphs.size(); ++a)
        for (std::size_t b = 0; b < face.Glyphs.size(); ++b)
        {
            const int kern = stbtt_GetGlyphKernAdvance(&face.Info, face.Indices[a], face.Indices[b]);
            if (kern != 0)
                face.Kerning.push_back({face.Glyphs[a].CodePoint, face.Glyphs[b].CodePoint,
                                        static_cast<float>(kern) * face.Scale});
        }
    return true;
}

// Shelf packing, tallest first: rows of glyphs one pixel apart. Returns the atlas height.
int Pack(std::vector<Bitmap>& bitmaps, std::vector<Face>& faces)
{
    std::stable_sort(bitmaps.begin(), bitmaps.end(),
                     [](const Bitmap& a, const Bitmap& b) { return a.Height > b.Height; });
    int x = 1, y = 1, row = 0;
    for (const Bitmap& b : bitmaps)
    {
        if (x + b.Width + 1 > kAtlasWidth)
        {
            x = 1;
            y += row + 1;
            row = 0;
        }
        Render::BakedGlyph& g = faces[static_cast<std::size_t>(b.Face)].Glyphs[b.Glyph];
        g.X = static_cast<std::uint16_t>(x);
        g.Y = static_cast<std::uint16_t>(y);
        g.Width = static_cast<std::uint16_t>(b.Width);
        g.Height = static_cast<std::uint16_t>(b.Height);
        x += b.Width + 1;
        row = std::max(row, b.Height);
    }
    return y + row + 1;
}

std::string Number(float v)
{
    char text[32];
    // Nine significant digits give the float back exactly; a literal needs its point.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s + "f";
}

void WriteFace(std::ostringstream& out, const Face& face, const std::string& id)
{
    out << "const BakedGlyph k" << id << "Glyphs[] = {\n";
    for (const Render::BakedGlyph& g : face.Glyphs)
        out << "    {" << static_cast<unsigned long>(g.CodePoint) << ", " << Number(g.Advance) << ", "
            << Number(g.OffsetX) << ", " << Number(g.OffsetY) << ", " << g.X << ", " << g.Y << ", " << g.Width
            << ", " << g.Height << "},\n";
    out << "};\n";
    out << "const BakedKerning k" << id << "Kerning[] = {\n";
    for (const Render::BakedKerning& k : face.Kerning)
        out << "    {" << static_cast<unsigned long>(k.First) << ", " << static_cast<unsigned long>(k.Second)
            << ", " << Number(k.Advance) << "},\n";
    if (face.Kerning.empty())
        out << "    {0, 0, 0.0f},\n"; // no empty arrays in C++; an entry for no pair the text can hold
    out << "};\n";
}

std::string FaceValue(const Face& face, const std::string& id)
{
    return "{\"" + face.Name + "\", " + Number(face.Ascent) + ", " + Number(face.Descent) + ", " +
           Number(face.LineGap) + ", k" + id + "Glyphs, {k" + id + "Kerning, " +
           std::to_string(face.Kerning.size()) + "}}";
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool usage = argc < 4;
    for (int i = 4; i < argc && !usage; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--ascii")
            options.Ranges = kAsciiRange;
        else if (arg == "--base" && i + 1 < argc)
            usage = (options.BasePixels = std::strtof(argv[++i], nullptr)) < 8.0f;
        else
            usage = true;
    }
    if (usage)
    {
        std::fprintf(stderr,
                     "usage: glidepot_bake_fonts OUT.cpp REGULAR.ttf BOLD.ttf [--base PIXELS] [--ascii]\n");
        return 2;
    }
    std::vector<Face> faces(2);
    faces[0].Name = "DejaVuSans";
    faces[1].Name = "DejaVuSans-Bold";
    std::vector<Bitmap> bitmaps;
    for (int i = 0; i < 2; ++i)
        if (!LoadFace(faces[static_cast<std::size_t>(i)], argv[2 + i], bitmaps, i, options))
            return 1;
    const int height = Pack(bitmaps, faces);
    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    for (const Bitmap& b : bitmaps)
    {
        const Render::BakedGlyph& g = faces[static_cast<std::size_t>(b.Face)].Glyphs[b.Glyph];
        for (int row = 0; row < b.Height; ++row)
            std::copy_n(&b.Pixels[static_cast<std::size_t>(row) * b.Width], b.Width,
                        &atlas[static_cast<std::size_t>(g.Y + row) * kAtlasWidth + g.X]);
    }

    std::ostringstream out;
    out << "// Generated by glidepot_bake_fonts from assets/fonts; do not edit.\n"
        << "#include \"app/render/glyph_atlas_format.h\"\n\n#include <cstddef>\n#include <iterator>\n"
        << "#include <vector>\n\nnamespace Render\n{\nnamespace\n{\n";
    WriteFace(out, faces[0], "Regular");
    WriteFace(out, faces[1], "Bold");
    // Each row is written as its difference from the row above: the distance fields change slowly
    // downwards, so the differences are mostly small and the binary compresses far better. The rows are
    // summed back once, on first use.
    out << "const unsigned char kRowDeltas[] = {";
    for (std::size_t i = 0; i < atlas.size(); ++i)
    {
        const unsigned above = i >= kAtlasWidth ? atlas[i - kAtlasWidth] : 0u;
        out << (i % 32 == 0 ? "\n" : "") << ((atlas[i] - above) & 0xFFu) << ",";
    }
    out << "\n};\n\nstd::vector<unsigned char> SumRows()\n{\n"
        << "    std::vector<unsigned char> pixels(std::begin(kRowDeltas), std::end(kRowDeltas));\n"
        << "    for (std::size_t i = " << kAtlasWidth << "; i < pixels.size(); ++i)\n"
        << "        pixels[i] = static_cast<unsigned char>(pixels[i] + pixels[i - " << kAtlasWidth << "]);\n"
        << "    return pixels;\n}\n} // namespace\n\nconst BakedAtlas& BakedFonts()\n{\n"
        << "    static const std::vector<unsigned char> pixels = SumRows();\n"
        << "    static const BakedAtlas atlas{" << kAtlasWidth << ", " << height << ", pixels,\n        "
        << FaceValue(faces[0], "Regular") << ",\n        " << FaceValue(faces[1], "Bold") << ",\n        "
        << Number(options.BasePixels) << "};\n"
        << "    return atlas;\n}\n\n} // namespace Render\n";

    // Written only when it changed, so a rebuild of the tool does not recompile the atlas.
    std::vector<unsigned char> previous;
    const std::string text = out.str();
    if (ReadFile(argv[1], previous) && std::string(previous.begin(), previous.end()) == text)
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
