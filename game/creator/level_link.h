// A level as a short text that fits in a web address: index.html#level=<link text>.
//
// The link text is the version, a dot, and base64url (no padding) of a small binary:
//   fields: count, then each cell as a step from the previous one (from 0,0): one byte (dx+7)*15+(dy+7)
//           when both steps are within 7, else the byte 255 and both steps as signed varints;
//   balls, then targets: count, then Id, X and Y as signed varints;
//   CRC-32 of all of the above, 4 bytes, most significant first.
// Counts are unsigned LEB128 varints, signed values zigzag varints. Order and duplicates are kept, so a
// level comes back exactly as it went in (the same record, the same canonical text).
//
// Decode takes the text alone or with what may come before it in an address ("level=", "#level=", a whole
// address); anything that is not a level of this or an older version is refused with a DataError whose
// message can be shown to a person as it is.
#pragma once

#include "game/data/level_data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrin::Glidepot::Creator
{

class LevelLink
{
public:
    static constexpr std::string_view Version = "1";
    // The address fragment's key.
    static constexpr std::string_view FragmentKey = "level=";
    // A longer text is refused before it is read (a full 20x20 board takes about 600 characters).
    static constexpr std::size_t MaxTextLength = 8192;

    static std::string Encode(const Data::LevelData& level);
    // "level=" + Encode(level): what follows '#' in the address.
    static std::string Fragment(const Data::LevelData& level);
    static Data::LevelData Decode(std::string_view text);
    // Why a decoded level cannot be played on its own, or nullopt: it needs a ball and a target, and it
    // must fit the game's 20 x 20 background square.
    static std::optional<std::string> PlayProblem(const Data::LevelData& level);
    static constexpr std::int32_t MaxBoardSide = 20;
};

} // namespace Ostrin::Glidepot::Creator
