// The floor of a board as a shape: its outline under the symmetries of the square, how much two boards
// overlap, and what kind of shape it is.
//
// The 8 symmetries are the four rotations and their reflections. A board's outline is the least list of
// its cells over those symmetries, each moved to start at (0, 0), so boards that are copies of one
// another under rotation, reflection and shift have the same outline. The overlap of two boards is the
// share of cells in common over cells in either, the best over every symmetry of the second and every
// shift of it against the first.
#pragma once

#include "game/data/level_data.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

using Cell = std::pair<std::int32_t, std::int32_t>; // X, Y

// The floor the map builder makes: the file's cells and the cells of balls and targets.
std::vector<Cell> FloorOf(const Data::LevelData& level);

std::vector<Cell> Outline(const std::vector<Cell>& floor);

// 0..1; boards more than 64 cells wide or high are compared without shifts beyond 64 cells.
double Overlap(const std::vector<Cell>& a, const std::vector<Cell>& b);

// What sets a board apart from a square with holes; several may hold.
struct BoardKind
{
    bool Ring = false;      // the floor closes round a hole: a gap no edge of the board reaches
    bool Corridor = false;  // one cell wide: most cells lie in no 2x2 square of floor
    bool Symmetric = false; // some rotation or reflection maps the floor onto itself
    bool Bridge = false;    // one cell joins two parts of at least four cells each
    // "ring+sym", ..., or "open" when none holds.
    std::string Name() const;
};

BoardKind KindOf(const std::vector<Cell>& floor);

} // namespace Ostrin::Glidepot::Solver
