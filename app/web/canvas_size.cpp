#include "app/web/canvas_size.h"

#include "engine/input/input.h"

#include <cmath>
#include <emscripten/html5.h>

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
    return true;
}

} // namespace Web
