// Candidate levels from a seeded random source: the same options give the same levels.
//
// Each attempt cuts random holes into a Width x Height board (keeping the largest connected part, centred),
// drops the balls on random cells, colours them 1..Colours in turn, and searches every position the balls
// can reach. The targets go where the balls stand in one of the positions farthest from the start (or the
// farthest no more than MaxMoves away; none on a start cell, as the editor writes levels), so the shortest
// solution is that position's distance. An
// attempt is kept when the level needs at least MinMoves slides (and, with NoDeadEnds, has no dead end).
#pragma once

#include "game/data/level_data.h"
#include "solver/search.h"

#include <cstdint>
#include <functional>

namespace Ostrin::Glidepot::Solver
{

struct GeneratorOptions
{
    std::int32_t Width = 7;
    std::int32_t Height = 7;
    std::int32_t Balls = 3;
    std::int32_t Colours = 0; // 0: one colour per ball
    std::int32_t MinMoves = 1;
    std::int32_t MaxMoves = 0; // 0: the farthest positions
    std::uint64_t Seed = 1;
    std::int32_t Count = 1;
    bool NoDeadEnds = false;
    std::int64_t StateLimit = 2'000'000; // per attempt
    std::int64_t MaxAttempts = 1'000'000;
};

struct GeneratedLevel
{
    Data::LevelData Level; // canonical order: by X, then Y
    SearchResult Result;
    std::int64_t Attempt = 0; // 1 for the first attempt
};

// Calls onLevel for each level kept, in order, until Count are kept or MaxAttempts have been made;
// answers the number of attempts made.
std::int64_t Generate(const GeneratorOptions& options,
                      const std::function<void(const GeneratedLevel&)>& onLevel);

// A level's lists sorted as the editor writes them: by X ascending, then Y ascending.
void Canonicalize(Data::LevelData& level);

} // namespace Ostrin::Glidepot::Solver
