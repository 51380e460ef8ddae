// Which level a board was built from, and how: the level resource's name, a hash of its text (so a table
// made for one version of a file never answers for another), and the mirror the map builder applied.
#pragma once

#include "game/common/location.h"
#include "game/data/level_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrin::Glidepot::Gameplay
{

// A board cell from a level cell and back (the mirror is its own inverse): X = MaxX - x when columns are
// reversed, Y = MaxY - y when rows are; MaxX and MaxY are the largest field coordinates of the level.
struct BoardMirror
{
    bool ReverseX = false, ReverseY = false;
    std::int32_t MaxX = -1, MaxY = -1;

    Location Apply(const Location& cell) const
    {
        // Wraps instead of overflowing for a cell far outside the level.
        const auto flip = [](std::int32_t max, std::int32_t v) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(v));
        };
        return Location(ReverseX ? flip(MaxX, cell.X) : cell.X, ReverseY ? flip(MaxY, cell.Y) : cell.Y);
    }
    bool operator==(const BoardMirror&) const = default;
};

// 64-bit FNV-1a of a level file's text.
constexpr std::uint64_t LevelContentHash(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

struct PlayedLevel
{
    std::string Name;
    std::uint64_t ContentHash = 0; // LevelContentHash of the file's text
    Data::LevelData Level;         // as in the file: level cells, ids from 1
    BoardMirror Mirror;            // level cells to board cells; the board's ids are the file's less one
};

} // namespace Ostrin::Glidepot::Gameplay
