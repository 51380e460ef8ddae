// Levels designed from a seeded random source: the same options give the same levels.
//
// Each attempt grows a board from a shape (solver/board_motifs.h) in a Width x Height box, centred on
// the origin as the editor's grid is, and drops the balls on random cells, coloured 1..Colours in turn.
// A search over every position the balls can reach (targets ignored) gives the plan: the goal is one of
// the positions between MinMoves and MaxMoves slides away, preferring positions whose balls stand where
// a ball alone cannot stop (every neighbour floor, so only a stopper holds it there) and none on a start
// cell. The targets go there, the level is searched whole and measured on every shortest solution, floor
// that the solution does not use is trimmed (nubs first, to 80 % used) when the level stays the same, and the
// level is kept when it needs the Technique (and, with BallsNeeded and SharedColourNeeded, its balls and its
// shared colour as solver/pack_rules.h tells):
//   walls      the balls stop against walls only on some shortest solution;
//   parked     every shortest solution stops a ball against another, but never needs a ball off its
//              target as the stopper;
//   temporary  every shortest solution stops balls against others for StopShare of its moves, and against
//              a ball that is not on its target yet at least once;
//   chain      as temporary, with at least two temporary stops and stops for 40 % of the moves;
//   any        no demand.
// Of every Candidates levels that qualify the best is kept (more moves up to MaxMoves, more floor used,
// more stopped slides, fewer dead ends), until Count are kept.
#pragma once

#include "game/data/level_data.h"
#include "solver/board_motifs.h"
#include "solver/search.h"
#include "solver/solution_figures.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Ostrin::Glidepot::Solver
{

enum class Technique
{
    Any,
    Walls,
    Parked,
    Temporary,
    Chain,
};

std::optional<Technique> TechniqueNamed(const std::string& name);
const char* TechniqueName(Technique technique);

struct GeneratorOptions
{
    std::int32_t Width = 7;
    std::int32_t Height = 7;
    std::int32_t Balls = 3;
    std::int32_t Colours = 0; // 0: one colour per ball
    std::int32_t MinMoves = 1;
    std::int32_t MaxMoves = 0; // 0: no upper bound
    std::uint64_t Seed = 1;
    std::int32_t Count = 1;
    bool NoDeadEnds = false;
    bool NeedsDeadEnd = false; // a dead end no farther from the start than the solution is long
    BoardMotif Shape = BoardMotif::Open;
    Technique Needs = Technique::Any;
    std::int32_t Candidates = 1;
    double MaxDeadShare = 0.25;   // of the positions; more is refused
    std::int32_t NearDeadEnd = 3; // a dead end this close to the start is refused
    bool Trim = true;
    bool BallsNeeded = false;            // at least half of the balls are needed (BallsAreNeeded)
    bool SharedColourNeeded = false;     // balls of one colour told apart need more moves
    std::int64_t StateLimit = 2'000'000; // per attempt
    std::int64_t MaxAttempts = 1'000'000;
};

// Why the options can never give a level (more balls than the box can hold apart from their targets,
// a box too small for the shape); empty when they can.
std::string ImpossibleOptions(const GeneratorOptions& options);

struct GeneratedLevel
{
    Data::LevelData Level; // canonical order: by X, then Y
    SearchResult Result;
    ShortestSolutions Shortest;
    double UsedShare = 0.0;
    std::int64_t Attempt = 0; // of the attempt that made it, 1 for the first
};

struct GeneratorProgress
{
    std::int64_t Attempts = 0;
    std::int32_t Kept = 0;
    std::int32_t Qualified = 0; // candidates toward the next level kept
    std::int32_t BestMoves = 0; // of those candidates
};

// Calls onLevel for each level kept, in order, until Count are kept, MaxAttempts have been made, or
// onProgress (called after every attempt) answers false; answers the number of attempts made.
std::int64_t Generate(const GeneratorOptions& options,
                      const std::function<void(const GeneratedLevel&)>& onLevel,
                      const std::function<bool(const GeneratorProgress&)>& onProgress = {});

// A level's lists sorted as the editor writes them: by X ascending, then Y ascending.
void Canonicalize(Data::LevelData& level);

} // namespace Ostrin::Glidepot::Solver
