// UTF-8 to code points and back, for text inputs and the renderer's text layout. Malformed bytes decode
// as U+FFFD, one per byte, so no input can make a reader skip past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8
{

// The length (1 to 4) of the well-formed sequence at text[at], or 0 where the bytes there are malformed:
// a stray continuation byte, a cut-off sequence, an overlong form, a surrogate or a code point above
// U+10FFFF.
std::size_t SequenceAt(std::string_view text, std::size_t at);
std::vector<char32_t> Decode(const std::string& text);
// The text with each byte that is not part of a well-formed sequence written as the four characters
// "\xNN", so that it can go where valid UTF-8 is required (JSON).
std::string EscapeMalformed(const std::string& text);
void Append(std::string& out, char32_t c);
// Removes the last code point (nothing on an empty string).
void PopBack(std::string& text);

} // namespace Engine::Utf8
