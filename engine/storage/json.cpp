#include "engine/storage/json.h"

#include <algorithm>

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
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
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

nlohmann::json ParseJson(const std::string& text, const std::string& source)
{
    return ParseJsonAs<nlohmann::json>(text, source);
}

} // namespace Engine
