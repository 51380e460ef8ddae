// glidepot.js: the game on a web page. The page (index.html) loads this module, which takes over its
// canvas and runs the game on the browser's animation frames until the page goes.
#include "app/web/web_app.h"

#include <emscripten/html5.h>
#include <memory>

namespace
{
std::unique_ptr<Web::WebApp> s_App;

EM_BOOL OnAnimationFrame(double time, void*)
{
    s_App->Frame(time);
    return EM_TRUE;
}
} // namespace

int main(int argc, char** argv)
{
    s_App =
        std::make_unique<Web::WebApp>(Web::ParsePageOptions(std::vector<std::string>(argv + 1, argv + argc)));
    if (!s_App->Start())
        return 1;
    // The one frame loop of the browser build: the browser calls it before each repaint.
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
