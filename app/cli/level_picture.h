// A small text picture of a level for the command line: one row per grid row, the highest Y (Forward, the
// top of the screen) first, with the Y of each row on the left and the X of each column underneath.
#pragma once

#include "game/data/level_data.h"

#include <string>

namespace Cli
{

// The picture's legend, one line.
extern const char* const LevelPictureLegend;

// The picture, each line ending in '\n'; "(no cells)\n" for a level without any.
std::string DrawLevel(const Ostrin::Glidepot::Data::LevelData& level);

// Width and height of the box around every cell the level names (floor cells, balls and targets).
struct LevelSize
{
    int Width = 0;
    int Height = 0;
};
LevelSize SizeOf(const Ostrin::Glidepot::Data::LevelData& level);

} // namespace Cli
