/*
 * Copies the framebuffer into memory, turns it top row first with full alpha, and hands it to
 * stb_image_write, whose implementation is compiled into this source as static functions. It needs
 * a current GL context with the picture already drawn.
 */
#include "app/desktop/screenshot.h"

#include "app/render/gl.h"
#include "engine/log/log.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Desktop
{

bool WriteScreenshot(const std::string& path, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, as the buffer's size and the row arithmetic below assume.
    // The setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; the picture is opaque whatever the framebuffer's alpha holds.
    std::vector<unsigned char> flipped(pixels.size());
    // Bytes per row: at a height of 960, row 0 is copied to row 959.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < row; ++i)
            flipped[static_cast<std::size_t>(height - 1 - y) * row + i] =
                (i % 4 == 3) ? 255 : pixels[static_cast<std::size_t>(y) * row + i];
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
    {
        Engine::Log::Error("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace Desktop
