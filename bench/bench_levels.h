// Levels that more than one benchmark times.
#pragma once

#include "game/data/level_data.h"

namespace Bench
{

// The editor's whole 12x16 grid as floor, with three balls of three colours and their targets: the
// editor's verdict at its worst.
inline const Ostrin::Glidepot::Data::LevelData& OpenEditorGrid()
{
    static const Ostrin::Glidepot::Data::LevelData grid = []
    {
        Ostrin::Glidepot::Data::LevelData level;
        for (std::int32_t y = -8; y < 8; ++y)
            for (std::int32_t x = -6; x < 6; ++x)
                level.Fields.emplace_back(x, y);
        level.Players = {{1, -2, -3}, {2, 1, 2}, {3, 3, -5}};
        level.PlayerTargets = {{1, -6, 7}, {2, 5, -8}, {3, 0, 7}};
        return level;
    }();
    return grid;
}

} // namespace Bench
