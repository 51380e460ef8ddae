// The web frontend: the runtime and the renderer on the page's canvas, stepped once per animation frame
// by the browser's clock. Each of the page's services (canvas size, pointer, keys, visibility, storage,
// sound unlock, fetches) has a small file of its own in this folder; this class puts them together.
#pragma once

#include "app/render/renderer.h"
#include "app/web/canvas_size.h"
#include "app/web/frame_stats.h"
#include "app/web/page_options.h"
#include "engine/core/runtime.h"

#include <string>

namespace Web
{

class WebApp
{
public:
    explicit WebApp(PageOptions options) : m_Options(options) {}

    // Creates the WebGL2 context and the services and opens the first scene; false when the page cannot
    // run the game (the page has been told why).
    bool Start();
    // One animation frame; time is the browser's frame clock in milliseconds.
    void Frame(double time);

    Engine::Runtime& Runtime() { return m_Runtime; }

private:
    void SetUpServices();
    // Sets up the play of the address's level, or tells the page why it cannot be played.
    void OpenLevelLink(const std::string& text);

    PageOptions m_Options;
    Engine::Runtime m_Runtime;
    Render::Renderer m_Renderer;
    CanvasSize m_Canvas;
    FrameStats m_Perf;
    double m_LastTime = -1.0;
    int m_Frames = 0;
    bool m_Redraw = false;
};

} // namespace Web
