/*
 * Parses JSON text under a nesting limit and reads numbers as 32-bit integers. ParseJson first
 * scans the raw text for depth and builds a document only if that passes; a failure of either step
 * becomes a DataError that starts with the source's name.
 */
#include "engine/storage/json.h"

#include <algorithm>
#include <limits>

namespace Engine
{

int JsonNesting(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            // "[[1],{}]" gives 2. The scan stops once past the limit, so a larger result means too
            // deep, not the full depth.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                break;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

std::string JsonNestingProblem(std::string_view text)
{
    if (JsonNesting(text) <= MaxJsonNesting)
        return {};
    return "nested deeper than " + std::to_string(MaxJsonNesting) + " levels";
}

std::optional<std::int32_t> JsonInt32(const Json& value)
{
    // Tested first because the library's is_number_integer is also true for unsigned values.
    // 3000000000 is above the maximum and gives nullopt, as does 1.0, which is stored as a float.
    if (value.is_number_unsigned())
    {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(v);
    }
    else if (value.is_number_integer())
    {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

Json ParseJson(const std::string& text, const std::string& source)
{
    if (const std::string problem = JsonNestingProblem(text); !problem.empty())
        throw DataError(source + ": " + problem);
    try
    {
        // The library's document builder driven by sax_parse, rather than Json::parse: parse also
        // carries a second builder, for its callback, which is about 3 KB (gzip) of the browser module.
        Json document;
        nlohmann::detail::json_sax_dom_parser<Json> builder(document);
        Json::sax_parse(text, &builder);
        return document;
    }
    catch (const Json::exception& e)
    {
        throw DataError(source + ": not valid JSON (" + e.what() + ")");
    }
}

} // namespace Engine
