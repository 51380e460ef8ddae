// What a level pack must be, checked on the solver's results of every level in playing order.
//
// Every level: solvable, with the search settled (whole graph under the state limit), and the board
// inside the 20x20 background square (cells -10..9) as built and on every mirrored pass.
// The pack as a whole: at least MinLevels levels; level 1 is won in one swipe; levels 1..NoDeadEndLevels
// have no dead end; the last HardLevels need at least HardMoves optimal moves; difficulty rises, a level
// dipping at most DipShare below the hardest one before it; at least two colours, and some level with two
// balls of one colour.
#pragma once

#include "game/data/level_data.h"
#include "solver/search.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

struct PackRules
{
    static constexpr std::int32_t MinLevels = 40;
    static constexpr std::int32_t NoDeadEndLevels = 10;
    static constexpr std::int32_t HardLevels = 15;
    static constexpr std::int32_t HardMoves = 12;
    static constexpr double DipShare = 0.25;
    static constexpr std::int32_t BackgroundMin = -10, BackgroundMax = 9;
};

struct PackLevel
{
    std::string Name;
    Data::LevelData Level;
    SearchResult Result;
    double Difficulty = 0.0;
};

struct PackProblem
{
    std::int32_t Number = 0; // 1-based level number; 0 for the pack as a whole
    std::string Text;
};

// Solves every level (on up to `threads` threads) and fills Result and Difficulty.
void AnalyzePack(std::vector<PackLevel>& levels, std::int64_t stateLimit, unsigned threads);

// The rules every level keeps, and with wholePack also those of the pack as a whole.
std::vector<PackProblem> CheckPack(const std::vector<PackLevel>& levels, bool wholePack);

// The level as the map builder places it on a mirrored pass: columns and/or rows reversed about the
// largest field cell.
Data::LevelData Mirrored(const Data::LevelData& level, bool reverseX, bool reverseY);

} // namespace Ostrin::Glidepot::Solver
