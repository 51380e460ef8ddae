// Draws every canvas of the open scenes over the frame: images (plain, rounded, sprites), texts with the
// embedded fonts and the caret of a focused text input. Everything is drawn in screen pixels.
#pragma once

#include "app/render/font.h"
#include "app/render/gl.h"
#include "app/render/shader_program.h"
#include "app/render/sprite_bank.h"

#include <vector>

namespace Render
{

struct UiItemView;

class UiRenderer
{
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    // The interface of a frame (CollectUi) over what is drawn already.
    void Draw(const std::vector<UiItemView>& items, int width, int height);

    Font& RegularFont() { return m_Regular; }

private:
    struct Vertex
    {
        float X, Y, U, V, LocalX, LocalY;
    };
    void DrawImage(const UiItemView& item);
    void DrawText(const UiItemView& item);
    void Submit(const std::vector<Vertex>& vertices);
    std::vector<Vertex> Quad(const UiItemView& item, Engine::UiRect rect, glm::vec2 uvMin,
                             glm::vec2 uvMax) const;

    ShaderProgram m_Shader;
    GLuint m_Vao = 0, m_Vbo = 0;
    Font m_Regular, m_Bold;
    GLuint m_Atlas = 0; // both faces' glyphs
    SpriteBank m_Sprites;
    glm::vec2 m_Screen{1.0f};
};

} // namespace Render
