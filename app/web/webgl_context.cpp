#include "app/web/webgl_context.h"

#include <emscripten/html5.h>

namespace Web
{

bool CreateWebGl2Context()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    // A frame that shows nothing new is not drawn; the canvas keeps the last picture for it.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0)
    {
        // Some devices refuse multisampling; try once more without it.
        attributes.antialias = EM_FALSE;
        context = emscripten_webgl_create_context("#canvas", &attributes);
    }
    return context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

} // namespace Web
