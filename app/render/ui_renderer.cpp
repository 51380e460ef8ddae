/*
 * Turns a frame's list of interface items into quads, drawn in list order so that later items
 * cover earlier ones. Draw sets the GL state and the shared uniforms, then passes each item to
 * DrawText or DrawImage, which set the uniforms of their mode, build vertices with Quad and send
 * them with Submit. One shader serves all modes, and a uniform keeps its value from one draw to
 * the next, so a path must set whatever its mode reads or knowingly inherit it. Init has to
 * succeed, with a GL context current, before Draw is called.
 */
#include "app/render/ui_renderer.h"

#include "app/render/draw_stats.h"
#include "app/render/frame_view.h"

#include <cmath>

namespace Render
{

namespace
{
// Positions arrive in pixels with (0, 0) at the bottom left, which lands on (-1, -1) in clip
// space. On a screen 1080 wide, x = 540 gives 540 / 1080 * 2 - 1 = 0, the middle.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
void main()
{
    vUv = aUv;
    vLocal = aLocal;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: a plain (optionally rounded) rectangle; 1: a sprite in it; 2: distance-field text; 3: a blurred
// rounded rectangle (a shadow); 4: a sprite's own outline, blurred (the shadow of a picture with transparent
// parts, which would otherwise stand in a dark box).
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
uniform int uMode;
uniform vec4 uColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uEdge;
uniform float uFieldPerPixel;
uniform float uThicken;
uniform float uBlur;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 b, float r)
{
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// The sprite's coverage averaged over a disc of uBlur pixels around vUv: sixteen taps on a golden-angle
// spiral, each read from a coarser mip so the taps blend into each other. Nothing outside the picture.
float BlurredCoverage()
{
    vec2 radius = uBlur / (2.0 * uHalfSize);
    float bias = log2(max(uBlur * 0.25, 1.0));
    float sum = 0.0;
    for (int i = 0; i < 16; ++i)
    {
        float f = (float(i) + 0.5) / 16.0;
        float angle = float(i) * 2.39996;
        vec2 uv = vUv + radius * sqrt(f) * vec2(cos(angle), sin(angle));
        vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
        sum += texture(uTexture, uv, bias).a * inside.x * inside.y;
    }
    return sum / 16.0;
}
void main()
{
    vec4 c = uColor;
    if (uMode == 3 || uMode == 4)
    {
        float d = RoundedBox(vLocal, uHalfSize, uRadius);
        c.a *= 1.0 - smoothstep(-uBlur, uBlur, d);
        if (uMode == 4)
            c.a *= BlurredCoverage();
    }
    else if (uMode == 2)
    {
        // Four reads spread over the pixel (a rotated grid), each ramping over half a pixel: a stroke
        // thinner than a pixel, which one read at the centre can step over, still adds its share. The
        // outline moves out by uThicken pixels, so the thin strokes of small text keep their weight.
        vec2 dx = dFdx(vUv), dy = dFdy(vUv);
        float edge = uEdge - uThicken * uFieldPerPixel;
        float scale = 2.0 / max(uFieldPerPixel, 0.0001);
        float a = 0.0;
        a += clamp((texture(uTexture, vUv + dx * 0.125 + dy * 0.375).r - edge) * scale + 0.5, 0.0, 1.0);
        a += clamp((texture(uTexture, vUv + dx * 0.375 - dy * 0.125).r - edge) * scale + 0.5, 0.0, 1.0);
        a += clamp((texture(uTexture, vUv - dx * 0.125 - dy * 0.375).r - edge) * scale + 0.5, 0.0, 1.0);
        a += clamp((texture(uTexture, vUv - dx * 0.375 + dy * 0.125).r - edge) * scale + 0.5, 0.0, 1.0);
        c.a *= a * 0.25;
    }
    else
    {
        if (uMode == 1)
            c *= texture(uTexture, vUv);
        if (uRadius > 0.0)
        {
            float d = RoundedBox(vLocal, uHalfSize, uRadius);
            c.a *= clamp(0.5 - d, 0.0, 1.0);
        }
    }
    if (c.a <= 0.0)
        discard;
    fragColor = c;
}
)";
} // namespace

// Both faces are built over the same baked atlas, which is why the single texture m_Atlas serves
// regular and bold text alike.
UiRenderer::UiRenderer()
    : m_Regular(BakedFonts().Regular, BakedFonts()), m_Bold(BakedFonts().Bold, BakedFonts())
{
}

// The names stay 0 until Init generates them, so a renderer that was never initialised, or whose
// shader failed to build, deletes nothing here. Otherwise the GL context must still be current.
UiRenderer::~UiRenderer()
{
    if (m_Atlas)
        glDeleteTextures(1, &m_Atlas);
    if (m_Vbo)
        glDeleteBuffers(1, &m_Vbo);
    if (m_Vao)
        glDeleteVertexArrays(1, &m_Vao);
}

bool UiRenderer::Init()
{
    // Built before anything else is generated, so a failure leaves the other GL names at 0.
    if (!m_Shader.Build("interface", kVertex, kFragment))
        return false;
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    const GLsizei stride = sizeof(Vertex);
    // Each vertex is six floats: position, texture coordinate and local offset, at float offsets
    // 0, 2 and 4. The vertex array also remembers the buffer bound during these calls, so m_Vbo
    // must be bound first. A change to Vertex has to be matched here.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const BakedAtlas& atlas = BakedFonts();
    glGenTextures(1, &m_Atlas);
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    // The atlas has one byte per pixel and no padding between rows. With GL's default alignment of
    // 4, a width of 510 would be read as rows of 512 bytes and the glyphs would come out sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width, atlas.Height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Builds one rectangle as two triangles, turned about the item's Pivot. The local offsets are
// taken from the unrotated corners, relative to the centre of item.Screen, so the shader's rounded
// box turns with the quad. A caller drawing some other rectangle in a mode that reads them must
// therefore pass an item whose Screen has that rectangle's centre.
std::vector<UiRenderer::Vertex> UiRenderer::Quad(const UiItemView& item, Engine::UiRect r, glm::vec2 uvMin,
                                                 glm::vec2 uvMax) const
{
    const glm::vec2 centre = item.Screen.Center();
    const glm::vec2 corners[4] = {r.Min, {r.Max.x, r.Min.y}, r.Max, {r.Min.x, r.Max.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const float a = glm::radians(item.RotationDegrees);
    const float cs = std::cos(a), sn = std::sin(a);
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
    {
        glm::vec2 p = corners[i] - item.Pivot;
        // A positive angle turns from +x towards +y: at 90 degrees an offset of (10, 0) from the
        // pivot becomes (0, 10).
        if (item.RotationDegrees != 0.0f)
            p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
        p += item.Pivot;
        const glm::vec2 local = corners[i] - centre;
        v[i] = {p.x, p.y, uvs[i].x, uvs[i].y, local.x, local.y};
    }
    // The corners run round the rectangle, so both triangles share the diagonal from corner 0 to
    // corner 2.
    return {v[0], v[1], v[2], v[0], v[2], v[3]};
}

// Replaces the buffer's whole contents and draws them at once, so the uniforms and the texture
// must be set beforehand and the vertex array bound by Draw. An empty list, such as a text without
// glyphs, issues no draw and is not counted.
void UiRenderer::Submit(const std::vector<Vertex>& vertices)
{
    if (vertices.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++FrameDrawStats().Calls;
}

void UiRenderer::DrawImage(const UiItemView& item)
{
    const UiImageLook& image = item.Image;
    glm::vec4 color = image.Color * image.StateTint;
    color.a *= item.Alpha;
    // Leaving early on an empty rectangle also keeps the divisions by its size below from dividing
    // by zero. A fully transparent image loses its shadow too.
    if (color.a <= 0.0f || item.Screen.Width() <= 0.0f || item.Screen.Height() <= 0.0f)
        return;
    Engine::UiRect rect = item.Screen;
    // A name the bank does not know gives null, and the image is then drawn as a plain rectangle
    // in its colour.
    const SpriteBank::Entry* sprite = image.Sprite.empty() ? nullptr : m_Sprites.Find(image.Sprite);
    if (sprite && image.PreserveAspect && sprite->Size.y > 0.0f)
    {
        const float aspect = sprite->Size.x / sprite->Size.y;
        glm::vec2 size = rect.Size();
        // Shrinks the side that is too long and keeps the centre. A square sprite in a 200 by 100
        // rectangle has aspect 1 against 2, so it is drawn 100 by 100 in the middle.
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        const glm::vec2 c = rect.Center();
        rect = {c - size * 0.5f, c + size * 0.5f};
    }
    const float scale = std::min(item.Scale.x, item.Scale.y);
    // Half the shorter side is the largest radius that still makes a rounded box: a radius of 40
    // on a 100 by 50 image becomes 25.
    const float radius = std::min(image.CornerRadius * scale, std::min(rect.Width(), rect.Height()) * 0.5f);
    if (image.ShadowColor.a > 0.0f)
    {
        // The shader's smoothstep runs from -blur to blur and is undefined when the two are equal,
        // so the blur never reaches 0.
        const float blur = std::max(image.ShadowBlur * scale, 0.5f);
        const glm::vec2 shift = image.ShadowOffset * item.Scale;
        // The quad grows by the blur on each side to hold the fade outside the edge, while
        // uHalfSize below keeps the size of the image itself.
        const Engine::UiRect shadow{rect.Min + shift - glm::vec2(blur), rect.Max + shift + glm::vec2(blur)};
        glm::vec4 sc = image.ShadowColor;
        // The shadow fades with both the item and the image: 0.5 of its own, at item alpha 0.5 and
        // image alpha 1, gives 0.25. StateTint plays no part in it.
        sc.a *= item.Alpha * image.Color.a;
        glUniform1i(m_Shader.Uniform("uMode"), sprite ? 4 : 3);
        glUniform4f(m_Shader.Uniform("uColor"), sc.r, sc.g, sc.b, sc.a);
        glUniform2f(m_Shader.Uniform("uHalfSize"), rect.Width() * 0.5f, rect.Height() * 0.5f);
        glUniform1f(m_Shader.Uniform("uRadius"), std::max(radius, 0.0f));
        glUniform1f(m_Shader.Uniform("uBlur"), blur);
        if (sprite)
            glBindTexture(GL_TEXTURE_2D, sprite->Texture);
        // The picture's coordinates run past 0..1 by the blur, so its outline keeps its place in the quad.
        const glm::vec2 margin = glm::vec2(blur) / rect.Size();
        // Screen moves to the shadow's box so that local offsets are measured from the shadow's
        // centre. Pivot stays, so the shadow turns about the same point as its image.
        UiItemView shadowItem = item;
        shadowItem.Screen = shadow;
        Submit(Quad(shadowItem, shadow, -margin, glm::vec2(1.0f) + margin));
    }
    // Sets the mode, colour and radius again because the shadow's draw may have changed them.
    glUniform1i(m_Shader.Uniform("uMode"), sprite ? 1 : 0);
    glUniform4f(m_Shader.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform2f(m_Shader.Uniform("uHalfSize"), rect.Width() * 0.5f, rect.Height() * 0.5f);
    glUniform1f(m_Shader.Uniform("uRadius"), std::max(radius, 0.0f));
    if (sprite)
        glBindTexture(GL_TEXTURE_2D, sprite->Texture);
    UiItemView centred = item;
    centred.Screen = rect;
    Submit(Quad(centred, rect, {0.0f, 0.0f}, {1.0f, 1.0f}));
}

// Gathers the glyphs of a text into one vertex list, so the text costs one draw call however long
// it is; a caret adds a second.
void UiRenderer::DrawText(const UiItemView& item)
{
    const UiTextLook& text = item.Text;
    glm::vec4 color = text.Color;
    color.a *= item.Alpha;
    if (color.a <= 0.0f)
        return;
    const Font& font = text.Bold ? m_Bold : m_Regular;
    const float scale = std::min(item.Scale.x, item.Scale.y);
    // Laid out at the final pixel size within the item's screen rectangle, so the quads need no
    // scaling afterwards.
    const TextLayout layout = font.Layout(text.Content, text.FontSize * scale, item.Screen, text.Alignment,
                                          text.WrapWords, text.LineSpacing);
    std::vector<Vertex> vertices;
    vertices.reserve(layout.Quads.size() * 6);
    for (const GlyphQuad& q : layout.Quads)
    {
        // Glyphs turn about the item's Pivot rather than their own centres, which keeps a rotated
        // line in one piece.
        const auto quad = Quad(item, {q.Min, q.Max}, q.UvMin, q.UvMax);
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    glUniform1i(m_Shader.Uniform("uMode"), 2);
    glUniform4f(m_Shader.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform1f(m_Shader.Uniform("uEdge"), Font::kEdge);
    const float pixels = text.FontSize * scale;
    // Tells the shader how much the field changes across one pixel at this size. At 0.1 its scale
    // is 2 / 0.1 = 20, so each read ramps from 0 to 1 over 0.05 of the field, half a pixel.
    glUniform1f(m_Shader.Uniform("uFieldPerPixel"), Font::FieldPerPixel(pixels));
    glUniform1f(m_Shader.Uniform("uThicken"), Font::Thickening(pixels));
    // The text mode does not read the radius, but the caret below does; without this it would take
    // the rounding of the image drawn before.
    glUniform1f(m_Shader.Uniform("uRadius"), 0.0f);
    glBindTexture(GL_TEXTURE_2D, m_Atlas);
    Submit(vertices);

    if (text.Caret)
    {
        // Eight hundredths of the text size, but at least 2 pixels: 3.2 at size 40, and 2 instead
        // of 1.6 at size 20.
        const float w = std::max(2.0f, text.FontSize * scale * 0.08f);
        glm::vec2 bottom = layout.Caret;
        // Without content the caret's place comes from the alignment: a fraction of 0.5 in a box
        // starting at 100 and 200 wide puts it at 200.
        if (text.Content.empty())
            bottom.x =
                item.Screen.Min.x + item.Screen.Width() * Engine::Text::HorizontalFraction(text.Alignment);
        // Starts half its width to the right of the layout's position, leaving a small gap after
        // the glyph: width 4 at 100 covers 102 to 106.
        const Engine::UiRect caret{{bottom.x + w * 0.5f, bottom.y},
                                   {bottom.x + w * 1.5f, bottom.y + layout.CaretHeight}};
        // The colour is still the text's, so the caret matches it and fades with it.
        glUniform1i(m_Shader.Uniform("uMode"), 0);
        glUniform2f(m_Shader.Uniform("uHalfSize"), caret.Width() * 0.5f, caret.Height() * 0.5f);
        UiItemView caretItem = item;
        caretItem.Screen = caret;
        Submit(Quad(caretItem, caret, {0.0f, 0.0f}, {1.0f, 1.0f}));
    }
}

void UiRenderer::Draw(const std::vector<UiItemView>& items, int width, int height)
{
    m_Screen = {static_cast<float>(width), static_cast<float>(height)};
    glViewport(0, 0, width, height);
    // With depth testing off the order of the list alone decides what covers what. Neither this
    // nor culling is restored afterwards, so a later pass that needs them must enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1. Multiplying by the source alpha as the colours do would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Shader.Use();
    glUniform2f(m_Shader.Uniform("uScreen"), m_Screen.x, m_Screen.y);
    // The sampler reads unit 0, so that unit must be the active one when the draw methods bind
    // their textures.
    glUniform1i(m_Shader.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_Vao);
    for (const UiItemView& item : items)
    {
        if (item.IsText)
            DrawText(item);
        else
            DrawImage(item);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace Render
