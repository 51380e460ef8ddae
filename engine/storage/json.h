// JSON parsing that names its source in the error.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine
{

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
template <class Json>
std::optional<std::int32_t> JsonInt32(const Json& value)
{
    if (value.is_number_unsigned())
    {
        const auto v = value.template get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(v);
    }
    else if (value.is_number_integer())
    {
        const auto v = value.template get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

// Parses text or throws DataError("<source>: <reason>"), also for nesting deeper than MaxJsonNesting.
nlohmann::json ParseJson(const std::string& text, const std::string& source);
template <class Json = nlohmann::ordered_json>
Json ParseJsonAs(const std::string& text, const std::string& source)
{
    if (const std::string problem = JsonNestingProblem(text); !problem.empty())
        throw DataError(source + ": " + problem);
    try
    {
        return Json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        throw DataError(source + ": not valid JSON (" + e.what() + ")");
    }
}

} // namespace Engine
