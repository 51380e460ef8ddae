// One frame of the game on screen: the open scenes through the main camera, then the interface.
#pragma once

#include "app/render/scene_renderer.h"
#include "app/render/ui_renderer.h"

namespace Engine
{
class Runtime;
}

namespace Render
{

class Renderer
{
public:
    // Needs a current GLES 3.0 context; false (with the reason logged) when a shader or the font fails.
    bool Init();
    void Render(Engine::Runtime& runtime, int width, int height);

    UiRenderer& Ui() { return m_Ui; }
    SceneRenderer& Scene() { return m_Scene; }

private:
    SceneRenderer m_Scene;
    UiRenderer m_Ui;
};

} // namespace Render
