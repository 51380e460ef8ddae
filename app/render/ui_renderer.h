// Draws every canvas of the open scenes over the frame: images (plain, rounded, sprites), texts with the
// embedded fonts and the caret of a focused text input. Everything is drawn in screen pixels.
#pragma once

#include "app/render/font.h"
#include "app/render/gl.h"
#include "app/render/shader_program.h"
#include "app/render/sprite_bank.h"

#include <vector>

namespace Engine
{
class Runtime;
struct UiDrawItem;
} // namespace Engine

namespace Render
{

class UiRenderer
{
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    void Draw(Engine::Runtime& runtime, int width, int height);

    Font& RegularFont() { return m_Regular; }

private:
    struct Vertex
    {
        float X, Y, U, V, LocalX, LocalY;
    };
    void DrawImage(const Engine::UiDrawItem& item);
    void DrawText(const Engine::UiDrawItem& item, double time);
    void Submit(const std::vector<Vertex>& vertices);
    std::vector<Vertex> Quad(const Engine::UiDrawItem& item, Engine::UiRect rect, glm::vec2 uvMin,
                             glm::vec2 uvMax) const;

    ShaderProgram m_Shader;
    GLuint m_Vao = 0, m_Vbo = 0;
    Font m_Regular, m_Bold;
    GLuint m_Atlas = 0; // both faces' glyphs
    SpriteBank m_Sprites;
    glm::vec2 m_Screen{1.0f};
};

} // namespace Render
