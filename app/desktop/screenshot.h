// Reads the current framebuffer and writes it as a PNG.
#pragma once

#include <string>

namespace Desktop
{

// False (with the reason logged) when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

} // namespace Desktop
