// Which level a board was built from, and how: the level resource's name, a hash of its text (so a table
// made for one version of a file never answers for another), and the mirror the map builder applied.
#pragma once

#include "game/common/location.h"
#include "game/data/level_data.h"

#include <bit>
#include <cstddef>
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

// A 64-bit hash of a level file's text. It goes eight bytes at a step: a byte at a step (FNV-1a) took a
// board of 400 cells longer to hash than to read. The bytes of a step are put together in a fixed order, so
// every build gives the same value.
constexpr std::uint64_t LevelContentHash(std::string_view text)
{
    const auto word = [&text](std::size_t at, std::size_t count)
    {
        std::uint64_t w = 0;
        for (std::size_t k = 0; k < count; ++k)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[at + k])) << (8 * k);
        return w;
    };
    const auto step = [](std::uint64_t hash, std::uint64_t w)
    { return std::rotl(hash ^ w, 27) * 0x9e3779b97f4a7c15ULL; };
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ text.size();
    std::size_t at = 0;
    for (; text.size() - at >= 8; at += 8)
        hash = step(hash, word(at, 8));
    hash = step(hash, word(at, text.size() - at));
    // A final mix spreads every bit over the whole value.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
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
