// UTF-8 to code points and back, for text inputs and the renderer's text layout. Malformed bytes decode
// as U+FFFD, one per byte, so no input can make a reader skip past the end.
#pragma once

#include <string>
#include <vector>

namespace Engine::Utf8
{

std::vector<char32_t> Decode(const std::string& text);
void Append(std::string& out, char32_t c);
// Removes the last code point (nothing on an empty string).
void PopBack(std::string& text);

} // namespace Engine::Utf8
