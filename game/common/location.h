// A grid cell address. X is the world x column, Y the world z row; cell (X, Y) has its centre at the world
// point (X, 0, Y). Holders that keep an address they were handed keep a Clone of it, and no helper changes
// an address it is given.
#pragma once

#include <cstdint>

namespace Ostrin
{

class Location
{
public:
    std::int32_t X = 0;
    std::int32_t Y = 0;

    Location() = default;
    Location(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    Location Clone() const { return Location(X, Y); }
    bool Compare(const Location& other) const { return X == other.X && Y == other.Y; }

    bool operator==(const Location& other) const { return Compare(other); }
};

} // namespace Ostrin
