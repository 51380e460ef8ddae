// JSON parsing that names its source in the error.
#pragma once

#include <nlohmann/json.hpp>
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
