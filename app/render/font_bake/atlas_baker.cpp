#include "app/render/font_bake/atlas_baker.h"

#include "app/render/font_bake/stb_truetype_impl.h"
#include "app/render/glyph_atlas_rows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>

namespace Render::FontBake
{

namespace
{

// The browser build's: printable ASCII, and the middle dot of the level editor's verdict line.
constexpr char32_t kAsciiRange[][2] = {{0x20, 0x7E}, {0xB7, 0xB7}};
// What the interface can show: printable ASCII, the Latin-1 letters and signs (names typed in text
// inputs) and the common typographic punctuation. Anything else draws as "?".
constexpr char32_t kRanges[][2] = {
    {0x20, 0x7E}, {0xA0, 0xFF}, {0x2013, 0x2014}, {0x2018, 0x201D}, {0x2022, 0x2022}, {0x2026, 0x2026},
};
constexpr int kAtlasWidth = 1024;

struct Bitmap
{
    Face* Owner = nullptr;
    std::size_t Glyph = 0;
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels;
};

bool ReadFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool LoadFace(Face& face, const std::string& path, std::vector<Bitmap>& bitmaps, const Options& options)
{
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    if (!ReadFile(path, file) ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, options.BasePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    face.Ascent = static_cast<float>(ascent) * scale;
    face.Descent = static_cast<float>(descent) * scale;
    face.LineGap = static_cast<float>(gap) * scale;
    // The field falls from the outline's value to 0 over the padding.
    const float distanceScale = static_cast<float>(kGlyphOnEdge) / static_cast<float>(options.Padding);
    std::vector<int> indices; // the font's glyph index of each baked glyph
    const std::span<const char32_t[2]> ranges =
        options.AsciiOnly ? std::span<const char32_t[2]>(kAsciiRange) : std::span<const char32_t[2]>(kRanges);
    for (const auto& range : ranges)
        for (char32_t c = range[0]; c <= range[1]; ++c)
        {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            if (index == 0 && c != U' ')
                continue; // the font lacks it: it falls back to "?" at run time
            BakedGlyph g;
            g.CodePoint = c;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            g.Advance = static_cast<float>(advance) * scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, options.Padding, kGlyphOnEdge,
                                                   distanceScale, &w, &h, &xoff, &yoff);
            if (sdf && w > 0 && h > 0)
            {
                g.OffsetX = static_cast<float>(xoff);
                g.OffsetY = static_cast<float>(-(yoff + h));
                bitmaps.push_back({&face, face.Glyphs.size(), w, h,
                                   std::vector<unsigned char>(sdf, sdf + static_cast<std::size_t>(w) * h)});
            }
            if (sdf)
                stbtt_FreeSDF(sdf, nullptr);
            face.Glyphs.push_back(g);
            indices.push_back(index);
        }
    for (std::size_t a = 0; a < face.Glyphs.size(); ++a)
        for (std::size_t b = 0; b < face.Glyphs.size(); ++b)
        {
            const int kern = stbtt_GetGlyphKernAdvance(&info, indices[a], indices[b]);
            if (kern != 0)
                face.Kerning.push_back(
                    {face.Glyphs[a].CodePoint, face.Glyphs[b].CodePoint, static_cast<float>(kern) * scale});
        }
    return true;
}

// Shelf packing, tallest first: rows of glyphs one pixel apart. Returns the atlas height.
int Pack(std::vector<Bitmap>& bitmaps)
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
        BakedGlyph& g = b.Owner->Glyphs[b.Glyph];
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
    for (const BakedGlyph& g : face.Glyphs)
        out << "    {" << static_cast<unsigned long>(g.CodePoint) << ", " << Number(g.Advance) << ", "
            << Number(g.OffsetX) << ", " << Number(g.OffsetY) << ", " << g.X << ", " << g.Y << ", " << g.Width
            << ", " << g.Height << "},\n";
    out << "};\n";
    out << "const BakedKerning k" << id << "Kerning[] = {\n";
    for (const BakedKerning& k : face.Kerning)
        out << "    {" << static_cast<unsigned long>(k.First) << ", " << static_cast<unsigned long>(k.Second)
            << ", " << Number(k.Advance) << "},\n";
    if (face.Kerning.empty())
        out << "    {0, 0, 0.0f},\n"; // no empty arrays in C++; an entry for no pair the text can hold
    out << "};\n";
}

void WriteBytes(std::ostringstream& out, const char* name, const std::vector<unsigned char>& bytes)
{
    out << "const unsigned char " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out << (i % 32 == 0 ? "\n" : "") << static_cast<unsigned>(bytes[i]) << ",";
    out << "\n};\n";
}

std::string FaceValue(const Face& face, const std::string& id)
{
    return "{\"" + face.Name + "\", " + Number(face.Ascent) + ", " + Number(face.Descent) + ", " +
           Number(face.LineGap) + ", k" + id + "Glyphs, {k" + id + "Kerning, " +
           std::to_string(face.Kerning.size()) + "}}";
}

} // namespace

bool Bake(const std::string& regularFile, const std::string& boldFile, const Options& options, Atlas& out,
          std::string& error)
{
    out = Atlas{};
    out.Baked = options;
    out.Regular.Name = "DejaVuSans";
    out.Bold.Name = "DejaVuSans-Bold";
    std::vector<Bitmap> bitmaps;
    for (const auto& [face, file] : {std::pair{&out.Regular, &regularFile}, std::pair{&out.Bold, &boldFile}})
        if (!LoadFace(*face, *file, bitmaps, options))
        {
            error = *file + " is not a readable TrueType font";
            return false;
        }
    out.Width = kAtlasWidth;
    out.Height = Pack(bitmaps);
    out.Pixels.assign(static_cast<std::size_t>(out.Width) * out.Height, 0);
    for (const Bitmap& b : bitmaps)
    {
        const BakedGlyph& g = b.Owner->Glyphs[b.Glyph];
        for (int row = 0; row < b.Height; ++row)
            std::copy_n(&b.Pixels[static_cast<std::size_t>(row) * b.Width], b.Width,
                        &out.Pixels[static_cast<std::size_t>(g.Y + row) * out.Width + g.X]);
    }
    return true;
}

std::string AtlasSource(const Atlas& atlas)
{
    std::ostringstream out;
    out << "// Generated by glidepot_bake_fonts from assets/fonts; do not edit.\n"
        << "#include \"app/render/glyph_atlas_format.h\"\n#include \"app/render/glyph_atlas_rows.h\"\n\n"
        << "#include <vector>\n\nnamespace Render\n{\nnamespace\n{\n";
    WriteFace(out, atlas.Regular, "Regular");
    WriteFace(out, atlas.Bold, "Bold");
    const std::vector<unsigned char> levels = AtlasLevels(atlas.Baked.Bits, atlas.Baked.Padding);
    const std::vector<unsigned char> stored = StoreAtlasRows(atlas.Pixels, atlas.Width, levels);
    WriteBytes(out, "kLevels", levels);
    WriteBytes(out, "kStoredRows", stored);
    out << "} // namespace\n\nconst BakedAtlas& BakedFonts()\n{\n"
        << "    static const std::vector<unsigned char> pixels = RestoreAtlasRows(kStoredRows, "
        << atlas.Width << ", kLevels);\n"
        << "    static const BakedAtlas atlas{" << atlas.Width << ", " << atlas.Height
        << ", pixels,\n        " << FaceValue(atlas.Regular, "Regular") << ",\n        "
        << FaceValue(atlas.Bold, "Bold") << ",\n        " << Number(atlas.Baked.BasePixels) << "};\n"
        << "    return atlas;\n}\n\n} // namespace Render\n";
    return out.str();
}

} // namespace Render::FontBake
