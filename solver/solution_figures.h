// What the shortest solutions of a level ask of the player, measured on the layered search graph.
//
// A breadth-first search runs layer by layer from the start until the layer that holds the first won
// positions. Every slide from a position of layer d to one of layer d + 1 is an edge of the layered graph;
// every path from the start to a won position of the last layer is a shortest solution. Along the edges
// two counts are carried as the fewest over all paths that reach a position:
//   ball stops: slides that end in front of another ball;
//   temporary stops: slides that end in front of a ball that is not on a target of its own colour (a
//                    ball used as a stopper before it is parked).
// So MinBallStops and MinTemporaryStops are the fewest a player can get away with while solving in the
// fewest moves. The search is independent of Search(): its Moves must equal the length of the solution
// Search finds, which the tests check.
#pragma once

#include "game/data/level_data.h"
#include "game/gameplay/i_level_analyzer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

struct ShortestSolutions
{
    std::string Problem;     // why the level could not be measured; empty otherwise
    std::int32_t Moves = -1; // depth of the first won layer; -1 when no win was found under the limit
    std::int32_t MinBallStops = -1;
    std::int32_t MinTemporaryStops = -1;
    std::int64_t States = 0; // positions found up to and including the won layer
};

ShortestSolutions MeasureShortestSolutions(const Data::LevelData& level, std::int64_t stateLimit);

// How one given solution plays out: its slides that end against a ball and against a ball off its
// target, and the floor cells any ball stands on or crosses (start cells included), as a share of the
// floor.
struct SolutionPlay
{
    bool Valid = false; // every move moved a ball
    std::int32_t BallStops = 0;
    std::int32_t TemporaryStops = 0;
    std::int32_t CellsUsed = 0;
    std::int32_t FloorCells = 0;
    double UsedShare() const { return FloorCells ? double(CellsUsed) / double(FloorCells) : 0.0; }
};

SolutionPlay PlaySolution(const Data::LevelData& level, const std::vector<Gameplay::AnalyzedMove>& moves);

// The floor cells (as in the file) that a solution never uses.
std::vector<Data::FieldData> UnusedFloor(const Data::LevelData& level,
                                         const std::vector<Gameplay::AnalyzedMove>& moves);

// A solution written so that mirrored, rotated and relabelled copies read the same: balls named by the
// order in which they first move (a, b, ...), directions U R D L, the least such text over the 8
// symmetries of the square.
std::string SolutionShape(const Data::LevelData& level, const std::vector<Gameplay::AnalyzedMove>& moves);

} // namespace Ostrin::Glidepot::Solver
