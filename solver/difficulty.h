// The difficulty figure that orders the level pack. It grows with the length of the shortest solution,
// and with what makes each of those swipes harder to find: more balls to think about, more possible
// swipes in a position, and more positions that are traps.
//
//   difficulty = moves x (1 + log2(branching) / 4) + 1.5 x (balls - 1) + 10 x dead-end share
//
// moves: optimal number of swipes; branching: mean number of possible swipes in a position that is not
// won; balls: number of balls; dead-end share: dead-end positions / reachable positions (0 when the
// graph is not complete). An unsolvable or unknown level has difficulty 0.
#pragma once

#include "solver/search.h"

namespace Ostrin::Glidepot::Solver
{

double Difficulty(const SearchResult& result);

} // namespace Ostrin::Glidepot::Solver
