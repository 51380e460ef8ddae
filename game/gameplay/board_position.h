// The position on the board being played, as a level record an ILevelAnalyzer reads: the built floor
// cells, the balls where they stand now and the targets, in board cells with the board's 0-based colour
// ids (mirroring already applied). Empty lists where there is no map or match controller.
#pragma once

#include "game/data/level_data.h"

namespace Ostrin::Glidepot::Gameplay
{

Data::LevelData CurrentBoardPosition();

} // namespace Ostrin::Glidepot::Gameplay
