/*
 * Turns directions into names and back through one table indexed by the enum's numeric value, so
 * the order of the names must match the enum.
 */
#include "game/common/e_direction.h"

#include <array>
#include <cctype>

namespace
{
constexpr std::array<const char*, 5> s_Names{"None", "Forward", "Right", "Back", "Left"};
}

const char* DirectionName(EDirection direction)
{
    const auto value = static_cast<std::int32_t>(direction);
    // Out-of-range values are caught before the lookup and read as "None", just like 0.
    if (value < 1 || value > 4)
        return s_Names[0];
    return s_Names[static_cast<std::size_t>(value)];
}

std::optional<EDirection> ParseDirection(std::string_view name)
{
    for (std::size_t i = 0; i < s_Names.size(); ++i)
    {
        const std::string_view candidate = s_Names[i];
        // Lengths must match, so "For" is no match, while "LEFT" gives value 4.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(candidate[c]));
        if (same)
            return static_cast<EDirection>(i);
    }
    return std::nullopt;
}
