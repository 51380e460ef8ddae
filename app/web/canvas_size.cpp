#include "app/web/canvas_size.h"

#include "engine/input/input.h"

#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace
{
// The page's safe-area insets in CSS pixels (left, bottom, right, top), read from a hidden element padded
// by env(safe-area-inset-*): non-zero where the page covers a notch or a home indicator (viewport-fit=cover).
// clang-format off
EM_JS(void, glidepot_safe_insets, (double* out), {
    var probe = document.getElementById('glidepot-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'glidepot-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;padding:' +
            'env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF64[out >> 3] = parseFloat(style.paddingLeft) || 0;
    HEAPF64[(out >> 3) + 1] = parseFloat(style.paddingBottom) || 0;
    HEAPF64[(out >> 3) + 2] = parseFloat(style.paddingRight) || 0;
    HEAPF64[(out >> 3) + 3] = parseFloat(style.paddingTop) || 0;
});
// clang-format on
} // namespace

namespace Web
{

bool CanvasSize::Update(Engine::Input& input)
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width <= 0 || height <= 0 || (width == m_Width && height == m_Height))
        return false;
    m_Width = width;
    m_Height = height;
    m_Scale = ratio;
    emscripten_set_canvas_element_size("#canvas", width, height);
    input.SetScreenSize(width, height);
    // A phone turned gets new insets with its new size.
    double insets[4] = {0, 0, 0, 0};
    glidepot_safe_insets(insets);
    const float k = static_cast<float>(ratio);
    input.SetSafeInsets(glm::vec2(static_cast<float>(insets[0]), static_cast<float>(insets[1])) * k,
                        glm::vec2(static_cast<float>(insets[2]), static_cast<float>(insets[3])) * k);
    return true;
}

} // namespace Web
