// The one JSON type of the program, and parsing that names its source in the error.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{

// Every JSON value of the program: objects keep their keys in insertion order (the order of the text
// for a parsed one), so what is written, traced or logged comes out in the order it was built. A lookup
// in an object scans its keys, which is cheap for the few keys our objects hold; ParseJson and
// AppendMember build large ones without a lookup per key.
using Json = nlohmann::ordered_json;

// Thrown for text that is not what the reader expects; what() starts with the source's name.
class DataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects any of our formats takes (a level is 3 deep). Deeper texts
// are refused before they are parsed: walking such a document (to print, compare or free it) recurses
// once per level and would run out of stack.
inline constexpr int MaxJsonNesting = 64;

// The deepest nesting of arrays and objects in a JSON text, counting no further than limit + 1. Brackets
// inside strings do not count; the text need not be valid.
int JsonNesting(std::string_view text, int limit = MaxJsonNesting);
// Why the text nests too deep to be parsed ("nested deeper than 64 levels"), or empty text.
std::string JsonNestingProblem(std::string_view text);

// A JSON integer within the 32-bit signed range; none for anything else (fractions, text, integers beyond
// the range, unsigned ones above 2^63 included).
std::optional<std::int32_t> JsonInt32(const Json& value);

// Adds a member at the end of a JSON object without looking for the key first: for building an object
// from keys known to be distinct (those of a map), in time linear in their number.
void AppendMember(Json& object, std::string key, Json value);

// Parses text (in time linear in its size, however many keys an object has; a NUL character anywhere is
// invalid) or throws DataError("<source>:
// <reason>"), also for nesting deeper than MaxJsonNesting.
Json ParseJson(const std::string& text, const std::string& source);

} // namespace Engine
