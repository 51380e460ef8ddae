// What a level pack must be, checked on the solver's results of every level in playing order. Each rule
// has a name that validate prints with the level that breaks it.
//
// Every level:
//   settled      solvable, the whole graph searched under the state limit;
//   background   inside the 20x20 background square (cells -10..9) as built and on every mirrored pass
//                (a mirrored board is the same puzzle reflected, so it stays solvable).
// The pack as a whole:
//   dead-share   no level has more than MaxDeadShare of its positions dead ends;
//   dead-start   no level has a dead end within NearDeadEnd swipes of the start;
//   count        at least MinLevels levels;
//   tutorial     level 1 is won in one swipe;
//   early-dead   levels 1..NoDeadEndLevels have no dead end;
//   hard-end     the last HardLevels need at least HardMoves optimal moves;
//   dip          difficulty rises: a level is at most DipShare below the hardest before it, unless it is
//                a rest (at most RestShare of the hardest before it);
//   rests        every RestEvery levels after level RestAfter hold a rest;
//   finale       the last FinaleLevels have a median of at least FinaleMedian optimal moves, the hardest
//                at least FinaleHardest;
//   idea         from level IdeaFrom, in every block of 4 levels at least 3 need ball-stopped slides for
//                at least StopShare of their moves and a temporary stopper, on every shortest solution;
//   near-copy    no board overlaps an earlier one by NearCopy or more;
//   same-shape   no two levels share a solution shape;
//   trimmed      the median share of floor an optimal solution uses is at least TrimmedShare;
//   variety      at least MinOutlines board outlines, and each kind of shape beyond squares with holes
//                (ring, corridor, bridge, symmetric) on at least MinOfKind boards;
//   first-idea   the first level with 3 balls, with 4 balls, with two balls of one colour and with dead
//                ends each needs at most FirstIdeaMoves moves, and needs its idea (at least half of the balls
//                are needed; which ball of the shared colour goes where matters; a dead end lies within the
//                solution's length of the start);
//   colours      at least two colours, and some level with two balls of one colour.
#pragma once

#include "game/data/level_data.h"
#include "solver/board_shape.h"
#include "solver/search.h"
#include "solver/solution_figures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

struct PackRules
{
    static constexpr std::int32_t MinLevels = 80;
    static constexpr std::int32_t NoDeadEndLevels = 10;
    static constexpr double MaxDeadShare = 0.25;
    static constexpr std::int32_t NearDeadEnd = 3;
    static constexpr std::int32_t HardLevels = 15;
    static constexpr std::int32_t HardMoves = 12;
    static constexpr double DipShare = 0.25;
    static constexpr double RestShare = 0.70;
    static constexpr std::int32_t RestAfter = 10, RestEvery = 8;
    static constexpr std::int32_t FinaleLevels = 20, FinaleMedian = 15, FinaleHardest = 20;
    static constexpr std::int32_t IdeaFrom = 12;
    static constexpr double StopShare = 0.20;
    static constexpr double NearCopy = 0.85;
    static constexpr double TrimmedShare = 0.70;
    static constexpr std::int32_t MinOutlines = 15, MinOfKind = 2;
    static constexpr std::int32_t FirstIdeaMoves = 8;
    static constexpr std::int32_t BackgroundMin = -10, BackgroundMax = 9;
};

// What the pack rules read of one level beyond its search.
struct LevelFigures
{
    ShortestSolutions Shortest; // over every shortest solution
    SolutionPlay Play;          // of the solution the search found
    std::string Shape;          // SolutionShape of that solution
    std::vector<Cell> Outline;
    BoardKind Kind;
    double DeadShare = 0.0;
    double Overlap = 0.0;         // the largest with an earlier board
    std::int32_t OverlapWith = 0; // that board's level number; 0 for none
    // Needs ball-stopped slides and a temporary stopper on every shortest solution.
    bool NeedsStoppers() const;
};

struct PackLevel
{
    PackLevel() = default;
    PackLevel(std::string name, Data::LevelData level) : Name(std::move(name)), Level(std::move(level)) {}

    std::string Name;
    Data::LevelData Level;
    SearchResult Result;
    double Difficulty = 0.0;
    LevelFigures Figures;
};

struct PackProblem
{
    std::int32_t Number = 0; // 1-based level number; 0 for the pack as a whole
    std::string Rule;        // the rule's name, as in the list above
    std::string Text;
};

// Solves and measures every level (on up to `threads` threads): Result, Difficulty and Figures.
void AnalyzePack(std::vector<PackLevel>& levels, std::int64_t stateLimit, unsigned threads);

// The rules every level keeps, and with wholePack also those of the pack as a whole.
std::vector<PackProblem> CheckPack(const std::vector<PackLevel>& levels, bool wholePack);

// The level as the map builder places it on a mirrored pass: columns and/or rows reversed about the
// largest field cell.
Data::LevelData Mirrored(const Data::LevelData& level, bool reverseX, bool reverseY);

// The balls without which (and a target of their colour) the rest of the level cannot be won.
std::int32_t BallsNeeded(const Data::LevelData& level, std::int64_t stateLimit);
// At least half of the balls are needed: the level is more than balls that could be played apart.
bool BallsAreNeeded(const Data::LevelData& level, std::int64_t stateLimit);
// Whether it matters which ball of a shared colour goes to which target: telling two of them apart, with
// one of the colour's targets for the one told apart, cannot be won or needs more moves for some choice
// of that target. False without such balls.
bool SharedColourNeeded(const Data::LevelData& level, std::int32_t moves, std::int64_t stateLimit);

} // namespace Ostrin::Glidepot::Solver
