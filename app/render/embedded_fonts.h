// The interface fonts (DejaVu Sans, regular and bold), compiled into the binary from assets/fonts.
#pragma once

#include <span>

namespace Render::EmbeddedFonts
{

std::span<const unsigned char> Regular();
std::span<const unsigned char> Bold();

} // namespace Render::EmbeddedFonts
