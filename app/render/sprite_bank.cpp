/*
 * Paints the interface's pictures in code and keeps them as GL textures, made the first time a
 * name is asked for. A name selects a stack of layers, each a signed distance function with a
 * colour; the painter samples every layer at each pixel centre and blends them bottom to top into
 * RGBA bytes. The lookup uploads those bytes with their mip levels and caches the result, and it
 * remembers names that have no picture. Painting itself makes no GL calls, while the lookup and
 * the destructor need the context current.
 */
#include "app/render/sprite_bank.h"

#include "app/render/mip_chain.h"
#include "app/render/sdf_shapes.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Render
{

namespace
{
using Shape = std::function<float(glm::vec2)>;

// One colour laid over a picture wherever Distance is negative. Distance takes and returns
// fractions of the picture, so the same layer serves any pixel size. Color is not premultiplied;
// Paint multiplies it by the coverage.
struct Layer
{
    Shape Distance;
    glm::vec4 Color;
};

// Layers are given bottom first. The cost is size x size x layers calls of Distance: the five
// layers of app_icon at 512 take about 1.3 million.
Picture Paint(int size, const std::vector<Layer>& layers)
{
    Picture pic;
    pic.Width = pic.Height = size;
    pic.Rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float px = static_cast<float>(size);
    // Row 0 is the bottom of the picture, since y grows upwards in the shapes' coordinates.
    // glTexImage2D takes its first row as the bottom one too, so no flip is needed.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const glm::vec2 p{(x + 0.5f) / px, (y + 0.5f) / px};
            glm::vec4 c(0.0f); // premultiplied while compositing
            for (const Layer& l : layers)
            {
                // Multiplying by px turns the distance into pixels, and the edge fades over one
                // pixel centred on the outline. At size 256 a point 0.001 outside is 0.256 pixels
                // out and gets 0.5 - 0.256 = 0.244 of the layer's alpha; half a pixel inside gives
                // all of it.
                const float coverage = std::clamp(0.5f - l.Distance(p) * px, 0.0f, 1.0f) * l.Color.a;
                // Source-over blending: the new layer hides what is below in proportion to its
                // coverage, so the order of the layers matters.
                c = glm::vec4(glm::vec3(l.Color) * coverage, coverage) + c * (1.0f - coverage);
            }
            // The stored bytes hold straight alpha, so the premultiplication is undone here.
            // Untouched pixels would divide by zero; they become transparent white, which keeps
            // linear filtering from pulling black into the edge of a white shape.
            const glm::vec3 rgb = c.a > 0.0f ? glm::vec3(c) / c.a : glm::vec3(1.0f);
            unsigned char* out = &pic.Rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<unsigned char>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    return pic;
}

const glm::vec4 kWhite{1.0f};
const glm::vec4 kOutline{0.22f, 0.25f, 0.31f, 1.0f};

float Speaker(glm::vec2 p)
{
    const float body = Sdf::Box(p, {0.27f, 0.5f}, {0.07f, 0.1f}, 0.02f);
    // Taking 0.015 off the distance grows the polygon by that much and rounds its corners. The
    // cone starts at x = 0.3, inside the body that ends at 0.34, so the two join without a seam.
    const float cone = Sdf::Polygon(p, {{0.3f, 0.6f}, {0.5f, 0.78f}, {0.5f, 0.22f}, {0.3f, 0.4f}}) - 0.015f;
    return Sdf::Union(body, cone);
}

float Phone(glm::vec2 p)
{
    const float outer = Sdf::Box(p, {0.5f, 0.5f}, {0.14f, 0.25f}, 0.05f);
    const float screen = Sdf::Box(p, {0.5f, 0.52f}, {0.085f, 0.17f}, 0.015f);
    return Sdf::Union(Sdf::Subtract(outer, screen), Sdf::Circle(p, {0.5f, 0.3f}, 0.025f));
}

// Eight teeth around a disc, with the hole cut last so that it goes through everything joined
// before it.
float Gear(glm::vec2 p)
{
    float d = Sdf::Circle(p, {0.5f, 0.5f}, 0.27f);
    for (int i = 0; i < 8; ++i)
    {
        // A tooth every 45 degrees, turned by the same angle as its place on the circle. Centred
        // 0.31 out with a half length of 0.075, it starts at 0.235, within the disc's 0.27, and so
        // stays attached.
        const float a = glm::radians(45.0f * i);
        const glm::vec2 c = glm::vec2(0.5f) + 0.31f * glm::vec2(std::cos(a), std::sin(a));
        d = Sdf::Union(d, Sdf::Box(p, c, {0.075f, 0.06f}, 0.02f, 45.0f * i));
    }
    return Sdf::Subtract(d, Sdf::Circle(p, {0.5f, 0.5f}, 0.11f));
}

float Restart(glm::vec2 p)
{
    const float arc = Sdf::Arc(p, {0.5f, 0.5f}, 0.26f, 100.0f, 40.0f, 0.05f);
    // The arrowhead at the arc's start, pointing along its direction of travel (clockwise).
    const float a = glm::radians(100.0f);
    // The middle of the arrowhead's base, on the arc's centre line at about (0.455, 0.756); the
    // point itself lies 0.13 further along, near (0.583, 0.779).
    const glm::vec2 tip = glm::vec2(0.5f) + 0.26f * glm::vec2(std::cos(a), std::sin(a));
    const glm::vec2 along(std::sin(a), -std::cos(a)); // tangent, clockwise
    // Points away from the centre, so the base runs from radius 0.14 to 0.38 and stands out on
    // both sides of the stroke, which covers 0.21 to 0.31.
    const glm::vec2 across(std::cos(a), std::sin(a));
    const float head =
        Sdf::Polygon(p, {tip + along * 0.13f, tip + across * 0.12f, tip - across * 0.12f}) - 0.01f;
    return Sdf::Union(arc, head);
}

float Shield(glm::vec2 p)
{
    return Sdf::Polygon(p, {{0.5f, 0.86f},
                            {0.79f, 0.75f},
                            {0.76f, 0.42f},
                            {0.5f, 0.13f},
                            {0.24f, 0.42f},
                            {0.21f, 0.75f}}) -
           0.02f;
}

// A right hand pointing up, the index finger's tip near (0.40, 0.86); lifted draws it a little larger and
// higher, as if nearer to the eye.
float Hand(glm::vec2 p, bool lifted)
{
    // Moving the sample point one way moves the drawing the other: dividing by 1.05 enlarges the
    // hand, and the lower second offset raises it by 0.03. The fingertip at y = 0.86 lands at
    // (0.86 - 0.47) x 1.05 + 0.5 = 0.91.
    if (lifted)
        p = (p - glm::vec2(0.42f, 0.5f)) / 1.05f + glm::vec2(0.42f, 0.47f);
    const float finger = Sdf::Segment(p, {0.40f, 0.50f}, {0.40f, 0.79f}, 0.07f);
    const float palm = Sdf::Box(p, {0.55f, 0.36f}, {0.19f, 0.17f}, 0.09f);
    const float middle = Sdf::Segment(p, {0.55f, 0.46f}, {0.56f, 0.55f}, 0.065f);
    const float ring = Sdf::Segment(p, {0.67f, 0.44f}, {0.68f, 0.52f}, 0.06f);
    const float little = Sdf::Segment(p, {0.78f, 0.40f}, {0.78f, 0.47f}, 0.05f);
    const float thumb = Sdf::Segment(p, {0.40f, 0.30f}, {0.27f, 0.46f}, 0.065f);
    const float cuff = Sdf::Box(p, {0.58f, 0.12f}, {0.17f, 0.07f}, 0.03f);
    float d = Sdf::Union(finger, palm);
    d = Sdf::Union(d, Sdf::Union(middle, Sdf::Union(ring, little)));
    d = Sdf::Union(d, Sdf::Union(thumb, cuff));
    return d;
}

// The lambdas capture lifted by value because they are called after this function has returned.
std::vector<Layer> HandLayers(bool lifted)
{
    std::vector<Layer> layers;
    // Only the pressing hand has the ring around its fingertip. It goes in first, so the finger
    // covers the part that lies beneath it.
    if (!lifted)
        layers.push_back({[](glm::vec2 p) {
                              return Sdf::Outline(Sdf::Circle(p, {0.40f, 0.86f}, 0.085f), 0.012f);
                          },
                          glm::vec4(kOutline.r, kOutline.g, kOutline.b, 0.55f)});
    // The same hand grown by 0.022 in the dark colour; the white hand painted over it leaves just
    // that margin showing as an outline.
    layers.push_back({[lifted](glm::vec2 p) { return Hand(p, lifted) - 0.022f; }, kOutline});
    layers.push_back({[lifted](glm::vec2 p) { return Hand(p, lifted); }, kWhite});
    // The crease between the cuff and the palm.
    layers.push_back({[lifted](glm::vec2 p)
                      {
                          // This stroke does not pass through Hand, so it repeats the mapping. The
                          // numbers must stay equal to those in Hand, or the crease drifts off the
                          // seam near y = 0.19 when lifted.
                          if (lifted)
                              p = (p - glm::vec2(0.42f, 0.5f)) / 1.05f + glm::vec2(0.42f, 0.47f);
                          return Sdf::Segment(p, {0.43f, 0.195f}, {0.73f, 0.195f}, 0.008f);
                      },
                      kOutline});
    return layers;
}

// The app icon's picture (app/web/make_icons.py) on a rounded tile: the first level's cross of floor
// cells, the coral ball at its foot and the coral target ring at its head.
std::vector<Layer> AppIconLayers()
{
    const glm::vec4 tile{0.66f, 0.72f, 0.80f, 1.0f};
    const glm::vec4 floor{0.97f, 0.96f, 0.93f, 1.0f};
    const glm::vec4 coral{0.94f, 0.42f, 0.38f, 1.0f};
    constexpr float cell = 0.19f;
    // Offsets from the picture's centre in units of one cell: a column of four and an arm on each
    // side of the second from the top. The ball and the ring use the same units, which puts them
    // on the column's end cells.
    const glm::vec2 cells[] = {{0.0f, 1.5f},  {0.0f, 0.5f},  {0.0f, -0.5f},
                               {0.0f, -1.5f}, {-1.0f, 0.5f}, {1.0f, 0.5f}};
    const glm::vec2 ball{0.5f, 0.5f - 1.5f * cell};
    const glm::vec2 ring{0.5f, 0.5f + 1.5f * cell};
    return {
        {[](glm::vec2 p) {
             return Sdf::Box(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f);
         },
         tile},
        {[cells](glm::vec2 p)
         {
             // Starts a whole picture width outside, so it covers nothing by itself. Each square
             // is 0.94 of a cell wide, which leaves a gap of 0.06 x 0.19 = 0.011 between
             // neighbours.
             float d = 1.0f;
             for (const glm::vec2 c : cells)
                 d = Sdf::Union(
                     d, Sdf::Box(p, glm::vec2(0.5f) + c * cell, glm::vec2(cell * 0.47f), cell * 0.12f));
             return d;
         },
         floor},
        {[ring](glm::vec2 p) { return Sdf::Outline(Sdf::Circle(p, ring, cell * 0.31f), cell * 0.05f); },
         coral},
        {[ball](glm::vec2 p) { return Sdf::Circle(p, ball, cell * 0.40f); }, coral},
        // The ball's light, towards the upper left.
        {[ball](glm::vec2 p) { return Sdf::Circle(p, ball + glm::vec2(-0.13f, 0.13f) * cell, cell * 0.2f); },
         glm::vec4(1.0f, 0.62f, 0.56f, 0.6f)},
    };
}

// Colour is white in every pixel of such a picture, and the shape lives in the alpha alone.
std::vector<Layer> Single(Shape shape)
{
    return {{std::move(shape), kWhite}};
}

// Names match exactly, and an unknown one gives no layers, which PaintSprite relies on. A new
// sprite needs a branch here and its name in SpriteNames.
std::vector<Layer> LayersFor(const std::string& name)
{
    if (name == "circle")
        return Single([](glm::vec2 p) { return Sdf::Circle(p, {0.5f, 0.5f}, 0.48f); });
    if (name == "ring")
        return Single([](glm::vec2 p) { return Sdf::Outline(Sdf::Circle(p, {0.5f, 0.5f}, 0.42f), 0.06f); });
    if (name == "check")
        return Single(
            [](glm::vec2 p) {
                return Sdf::Polyline(p, {{0.22f, 0.52f}, {0.42f, 0.31f}, {0.79f, 0.7f}}, 0.07f);
            });
    if (name == "close")
        return Single(
            [](glm::vec2 p)
            {
                return Sdf::Union(Sdf::Segment(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.06f),
                                  Sdf::Segment(p, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.06f));
            });
    if (name == "app_icon")
        return AppIconLayers();
    if (name == "logo")
        return Single(
            [](glm::vec2 p)
            {
                float d = Sdf::Circle(p, {0.62f, 0.5f}, 0.24f);
                d = Sdf::Subtract(d, Sdf::Circle(p, {0.55f, 0.58f}, 0.06f));
                for (int i = 0; i < 3; ++i)
                {
                    const float y = 0.38f + 0.12f * i;
                    // The middle streak starts at x = 0.10 and the outer two at 0.18. All end at
                    // 0.33, and with the round end at 0.36 they stop short of the disc, whose left
                    // edge is at 0.38.
                    const float len = i == 1 ? 0.26f : 0.18f;
                    d = Sdf::Union(d, Sdf::Segment(p, {0.36f - len, y}, {0.33f, y}, 0.03f));
                }
                return d;
            });
    if (name == "star")
        return Single(
            [](glm::vec2 p)
            {
                std::vector<glm::vec2> points;
                for (int i = 0; i < 10; ++i)
                {
                    // Ten corners 36 degrees apart, starting at the top and alternating between
                    // the outer and the inner radius. The centre is at y = 0.47 because a
                    // five-pointed star reaches higher than it reaches low: its corners span 0.11
                    // to 0.91.
                    const float a = glm::radians(90.0f + 36.0f * i);
                    const float r = i % 2 ? 0.19f : 0.44f;
                    points.push_back(glm::vec2(0.5f, 0.47f) + r * glm::vec2(std::cos(a), std::sin(a)));
                }
                return Sdf::Polygon(p, points) - 0.02f;
            });
    if (name == "hand_press" || name == "hand_lift")
        return HandLayers(name == "hand_lift");
    if (name == "icon_sound_on")
        return Single(
            [](glm::vec2 p)
            {
                float d = Speaker(p);
                d = Sdf::Union(d, Sdf::Arc(p, {0.5f, 0.5f}, 0.12f, -50.0f, 50.0f, 0.035f));
                return Sdf::Union(d, Sdf::Arc(p, {0.5f, 0.5f}, 0.24f, -50.0f, 50.0f, 0.035f));
            });
    if (name == "icon_sound_off")
        return Single(
            [](glm::vec2 p)
            {
                float d = Speaker(p);
                d = Sdf::Union(d, Sdf::Segment(p, {0.6f, 0.4f}, {0.78f, 0.6f}, 0.035f));
                return Sdf::Union(d, Sdf::Segment(p, {0.6f, 0.6f}, {0.78f, 0.4f}, 0.035f));
            });
    if (name == "icon_vibe_on")
        return Single(
            [](glm::vec2 p)
            {
                float d = Phone(p);
                d = Sdf::Union(
                    d, Sdf::Polyline(
                           p, {{0.26f, 0.36f}, {0.2f, 0.43f}, {0.26f, 0.5f}, {0.2f, 0.57f}, {0.26f, 0.64f}},
                           0.025f));
                return Sdf::Union(
                    d, Sdf::Polyline(
                           p, {{0.74f, 0.36f}, {0.8f, 0.43f}, {0.74f, 0.5f}, {0.8f, 0.57f}, {0.74f, 0.64f}},
                           0.025f));
            });
    if (name == "icon_vibe_off")
        return Single(
            [](glm::vec2 p)
            {
                const float slash = Sdf::Segment(p, {0.24f, 0.78f}, {0.76f, 0.22f}, 0.035f);
                // The wider stroke is cut from the phone before the slash is added, leaving a
                // clear strip of 0.075 - 0.035 = 0.04 on either side of it. Adding the slash first
                // would cut it away as well.
                const float gap = Sdf::Segment(p, {0.24f, 0.78f}, {0.76f, 0.22f}, 0.075f);
                return Sdf::Union(Sdf::Subtract(Phone(p), gap), slash);
            });
    if (name == "icon_settings")
        return Single(Gear);
    if (name == "icon_restart")
        return Single(Restart);
    if (name == "icon_privacy")
        return Single(
            [](glm::vec2 p)
            {
                const float tick = Sdf::Polyline(p, {{0.38f, 0.5f}, {0.47f, 0.41f}, {0.63f, 0.6f}}, 0.035f);
                // The tick is a hole in the shield, so whatever is behind the image shows through
                // it.
                return Sdf::Subtract(Shield(p), tick);
            });
    // Sampling at 1 - x mirrors the picture: the arrow's point near x = 0.583 appears near 0.417.
    if (name == "icon_undo")
        // The restart arrow turned the other way: back along the way the ball came.
        return Single([](glm::vec2 p) { return Restart({1.0f - p.x, p.y}); });
    if (name == "icon_hint")
        return Single(
            [](glm::vec2 p)
            {
                float d = Sdf::Circle(p, {0.5f, 0.58f}, 0.2f);
                d = Sdf::Union(d, Sdf::Box(p, {0.5f, 0.37f}, {0.09f, 0.06f}, 0.02f));
                // Trims the bottom of the neck, so that between it and the base added next an
                // empty strip runs from y = 0.28 to about 0.32.
                d = Sdf::Subtract(d, Sdf::Segment(p, {0.42f, 0.31f}, {0.58f, 0.31f}, 0.012f));
                return Sdf::Union(d, Sdf::Box(p, {0.5f, 0.25f}, {0.06f, 0.03f}, 0.02f));
            });
    if (name == "icon_levels")
        return Single(
            [](glm::vec2 p)
            {
                float d = 1.0f;
                for (float x : {0.34f, 0.66f})
                    for (float y : {0.34f, 0.66f})
                        d = Sdf::Union(d, Sdf::Box(p, {x, y}, {0.11f, 0.11f}, 0.04f));
                return d;
            });
    if (name == "icon_lock")
        return Single(
            [](glm::vec2 p)
            {
                const float body = Sdf::Box(p, {0.5f, 0.38f}, {0.2f, 0.16f}, 0.04f);
                const float shackle = Sdf::Arc(p, {0.5f, 0.56f}, 0.12f, 0.0f, 180.0f, 0.04f);
                // The legs continue the half ring straight down from its ends at 0.5 - 0.12 and
                // 0.5 + 0.12. They finish at y = 0.5, below the body's top edge at 0.54, so no gap
                // opens.
                const float legs = Sdf::Union(Sdf::Segment(p, {0.38f, 0.5f}, {0.38f, 0.56f}, 0.04f),
                                              Sdf::Segment(p, {0.62f, 0.5f}, {0.62f, 0.56f}, 0.04f));
                const float hole = Sdf::Circle(p, {0.5f, 0.4f}, 0.04f);
                return Sdf::Subtract(Sdf::Union(body, Sdf::Union(shackle, legs)), hole);
            });
    if (name == "icon_next")
        return Single(
            [](glm::vec2 p) {
                return Sdf::Polygon(p, {{0.36f, 0.26f}, {0.72f, 0.5f}, {0.36f, 0.74f}}) - 0.04f;
            });
    return {};
}
} // namespace

std::vector<std::string> SpriteNames()
{
    return {"circle",         "ring",         "check",         "close",         "logo",
            "app_icon",       "star",         "hand_press",    "hand_lift",     "icon_sound_on",
            "icon_sound_off", "icon_vibe_on", "icon_vibe_off", "icon_settings", "icon_restart",
            "icon_privacy",   "icon_undo",    "icon_hint",     "icon_levels",   "icon_lock",
            "icon_next"};
}

// An unknown name gives a Picture with no pixels, which is how Find recognises it.
Picture PaintSprite(const std::string& name, int size)
{
    const std::vector<Layer> layers = LayersFor(name);
    if (layers.empty())
        return {};
    return Paint(size, layers);
}

SpriteBank::~SpriteBank()
{
    for (auto& [name, e] : m_Entries)
        if (e.Texture)
            glDeleteTextures(1, &e.Texture);
}

// The first request for a name paints and uploads within the call; later ones only look it up.
// Null means there is no such sprite. Making one leaves its texture bound on the active unit and
// the unpack alignment at 1.
const SpriteBank::Entry* SpriteBank::Find(const std::string& name)
{
    auto it = m_Entries.find(name);
    if (it != m_Entries.end())
        return &it->second;
    if (m_Unknown.count(name))
        return nullptr;
    // Sizes for how large each is usually shown on a 1080 x 1920 screen; mipmaps serve smaller ones.
    const int size = name == "logo" || name == "app_icon" ? 512 : name.rfind("hand", 0) == 0 ? 384 : 256;
    const Picture pic = PaintSprite(name, size);
    if (pic.Rgba.empty())
    {
        Engine::Log::Warning("interface: no sprite named \"" + name +
                             "\"; the image is drawn as a plain colour");
        // Later requests return before painting, so the warning appears once per name.
        m_Unknown[name] = true;
        return nullptr;
    }
    Entry e;
    e.Size = {static_cast<float>(pic.Width), static_cast<float>(pic.Height)};
    glGenTextures(1, &e.Texture);
    glBindTexture(GL_TEXTURE_2D, e.Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.Width, pic.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pic.Rgba.data());
    // Level 0 is the full picture, so the chain's first entry goes to level 1. The mipmapped
    // filter below needs each level down to 1 x 1, or the texture is incomplete: for 256 pixels,
    // levels 1 to 8.
    int level = 0;
    for (const MipLevel& m : MipChain(pic.Width, pic.Height, pic.Rgba))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.Width, m.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m.Rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat mode, filtering at a border would mix in pixels from the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &m_Entries.emplace(name, e).first->second;
}

} // namespace Render
