// What a level text may hold, checked when it is read, so that no stored or hand-made file can make the
// game build a board it cannot show or hold in memory, or do arithmetic beyond 32 bits on its values
// (boards are mirrored and ids lowered by one when a board is built).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Ostrin::Glidepot::Creator
{

struct LevelLimits
{
    // |X| and |Y| of every cell, ball and target.
    static constexpr std::int32_t MaxCoordinate = 1'000'000;
    // |Id| of every ball and target.
    static constexpr std::int32_t MaxId = 1'000'000;
    // Entries of each of "Fields", "Players" and "PlayerTargets": far more than the 20x20 background and
    // the camera can show.
    static constexpr std::size_t MaxEntries = 10'000;
    // Bytes of a level text: room for the largest level above written with generous whitespace.
    static constexpr std::size_t MaxTextBytes = 4u << 20;
};

} // namespace Ostrin::Glidepot::Creator
