/*
 * Lets scripts on the page ask where a grid cell or an interface object is. InstallPageLocator
 * keeps the runtime and the canvas and adds two functions to Module; these call the exported C++
 * functions, which write a point through a pointer and return 1, or return 0 when there is nothing
 * to point at.
 */
#include "app/web/page_locator.h"

#include "app/web/canvas_size.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

#include <emscripten/emscripten.h>
#include <string>

namespace
{
Engine::Runtime* s_Runtime = nullptr;
const Web::CanvasSize* s_Canvas = nullptr;

// Screen pixels (bottom-left origin) to page CSS pixels (top-left origin).
void ToPage(glm::vec2 screen, double* out)
{
    // With a scale of 2 and a height of 1200, screen point (300, 200) becomes page point (150,
    // 500).
    out[0] = screen.x / s_Canvas->Scale();
    out[1] = (s_Canvas->Height() - screen.y) / s_Canvas->Scale();
}

// clang-format off
EM_JS(void, glidepot_install_locator, (), {
    function locate(call) {
        // Room for two doubles of 8 bytes each. HEAPF64 is indexed in doubles, hence the shift by
        // 3 below.
        var out = _malloc(16);
        var found = call(out);
        var point = found ? { x: HEAPF64[out >> 3], y: HEAPF64[(out >> 3) + 1] } : null;
        _free(out);
        return point;
    }
    Module.glidepotLocateCell = function(x, y) {
        return locate(function(out) { return _glidepot_locate_cell(x, y, out); });
    };
    Module.glidepotLocateWidget = function(name) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        var point = locate(function(out) { return _glidepot_locate_widget(text, out); });
        _free(text);
        return point;
    };
});
// clang-format on
} // namespace

// EMSCRIPTEN_KEEPALIVE keeps the function in the module, where the script calls it with a leading
// underscore.
extern "C" EMSCRIPTEN_KEEPALIVE int glidepot_locate_cell(int x, int y, double* out)
{
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return 0;
    // The cell's y runs along the world's z axis; the point lies at height 0.
    const glm::vec3 p = camera->WorldToScreenPoint({x, 0.0f, y});
    ToPage({p.x, p.y}, out);
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int glidepot_locate_widget(const char* name, double* out)
{
    for (Engine::Scene* scene : s_Runtime->Scenes().OpenScenes())
        for (Engine::GameObject* root : scene->RootObjects())
        {
            // Each root offers one candidate, itself before its children. If that one is inactive
            // or has no RectTransform, the search goes on with the next root.
            Engine::GameObject* object = root->Name() == name ? root : root->FindChild(name);
            if (!object || !object->ActiveInHierarchy())
                continue;
            if (auto* rect = object->GetComponent<Engine::RectTransform>())
            {
                const Engine::UiRect r = rect->ScreenRect();
                ToPage((r.Min + r.Max) * 0.5f, out);
                return 1;
            }
        }
    return 0;
}

namespace Web
{

void InstallPageLocator(Engine::Runtime& runtime, const CanvasSize& canvas)
{
    // Both pointers are kept without ownership, so the runtime and the canvas must outlive the
    // installed functions.
    s_Runtime = &runtime;
    s_Canvas = &canvas;
    glidepot_install_locator();
}

} // namespace Web
