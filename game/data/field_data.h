// One floor cell of a level record, in grid cells.
#pragma once

#include <cstdint>

namespace Ostrin::Glidepot::Data
{

struct FieldData
{
    // Declaration order is the key order of the level text.
    std::int32_t X = 0;
    std::int32_t Y = 0;

    FieldData() = default;
    FieldData(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    bool operator==(const FieldData&) const = default;
};

} // namespace Ostrin::Glidepot::Data
