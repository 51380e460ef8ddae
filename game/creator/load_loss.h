// What of a level the editor's grid cannot show: the distinct cells, balls and targets of the level that
// the grid's own level (what a save would write) lacks. Cells outside the grid, a ball under a target and
// a ball or target off the floor all count; duplicates in the level count once.
#pragma once

#include "game/data/level_data.h"

#include <string>

namespace Ostrin::Glidepot::Creator
{

struct LoadLoss
{
    int Fields = 0;
    int Balls = 0;
    int Targets = 0;

    bool Any() const { return Fields + Balls + Targets > 0; }
    // "25 floor cells, 1 ball and 2 targets" (only the kinds that lost something).
    std::string Text() const;
    bool operator==(const LoadLoss&) const = default;
};

LoadLoss LossOf(const Data::LevelData& level, const Data::LevelData& shown);

} // namespace Ostrin::Glidepot::Creator
