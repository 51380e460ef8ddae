// One ball, or one target cell, of a level record. Id is the colour number: from 1 in level texts, lowered
// to start at 0 only when a board is built from the record.
#pragma once

#include <cstdint>

namespace Ostrin::Glidepot::Data
{

struct PlayerData
{
    // Declaration order is the key order of the level text.
    std::int32_t Id = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;

    PlayerData() = default;
    PlayerData(std::int32_t id, std::int32_t x, std::int32_t y) : Id(id), X(x), Y(y) {}

    bool operator==(const PlayerData&) const = default;
};

} // namespace Ostrin::Glidepot::Data
