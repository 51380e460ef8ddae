// The four move directions of a ball on the grid, and None. The values are stored and traced, so they are
// fixed: Forward is Y + 1 (world +z), Right X + 1 (world +x), Back Y - 1, Left X - 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class EDirection : std::int32_t
{
    None = 0,
    Forward = 1,
    Right = 2,
    Back = 3,
    Left = 4,
};

// "Forward", "Right", "Back", "Left"; "None" for None and for any value outside 1-4. Used by the trace and
// the command line.
const char* DirectionName(EDirection direction);

// The inverse of DirectionName, ignoring letter case; nullopt for any other text.
std::optional<EDirection> ParseDirection(std::string_view name);
