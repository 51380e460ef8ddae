// What is known of a shipped level before play, computed with the pack at build time (solver/facts):
// the fewest moves that win it and its dead ends, keyed by the level's name and a hash of its text. The
// analyser answers KnownMoves and KnownDeadEnds from it, so play never searches for a shipped level.
#pragma once

#include "solver/search.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrin::Glidepot::Solver
{

struct LevelFacts
{
    std::string_view Name;
    std::uint64_t ContentHash = 0; // Gameplay::LevelContentHash of the file's text
    std::int32_t Moves = -1;
    std::int64_t States = 0;
    std::int64_t DeadEnds = 0;
    // The dead ends' keys (SolverBoard of the level as in the file), ascending, each as the LEB128
    // varint of its difference from the one before (the first from 0).
    std::string_view DeadEndKeys;
};

// The table of the pack compiled in (generated; empty in a build without one).
std::span<const LevelFacts> ShippedLevelFacts();

std::string EncodeKeys(const std::vector<PositionKey>& ascending);
// False when the text is not a whole list of varints.
bool DecodeKeys(std::string_view text, std::vector<PositionKey>& keys);

// The entry for that name and content, or null.
const LevelFacts* FindFacts(std::span<const LevelFacts> table, std::string_view name, std::uint64_t hash);

} // namespace Ostrin::Glidepot::Solver
