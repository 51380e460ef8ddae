// Boards grown from a shape within a Width x Height box, from a seeded random source (SplitMix64, the
// same sequence on every platform). Each shape keeps the largest 4-connected part of what it grows.
//   open       a square with random holes
//   ring       frames round large gaps: one, a figure eight, two overlapping, or one thick on two
//              sides, with a few nubs
//   corridor   straight runs of a random walk, turning at their ends
//   cross      bars across the box, one to three cells thick, that meet
//   symmetric  random holes in one half or quarter, mirrored or turned onto the rest
//   bridge     two islands joined by a one-cell-wide bridge
#pragma once

#include "solver/board_shape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

enum class BoardMotif
{
    Open,
    Ring,
    Corridor,
    Cross,
    Symmetric,
    Bridge,
};

std::optional<BoardMotif> MotifNamed(const std::string& name);
const char* MotifName(BoardMotif motif);

class Random
{
public:
    explicit Random(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1.
    std::int32_t Below(std::int32_t n)
    {
        return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t m_State;
};

// Cells with X in 0..width-1 and Y in 0..height-1, sorted.
std::vector<Cell> GrowBoard(BoardMotif motif, std::int32_t width, std::int32_t height, Random& random);

// The largest 4-connected part of the cells, sorted.
std::vector<Cell> LargestPart(const std::vector<Cell>& cells);

} // namespace Ostrin::Glidepot::Solver
