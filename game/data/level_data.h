// One level: its floor cells, its balls on their starting cells, and the target cell of each colour. The
// record is plain data owned by whoever parsed or built it; LevelSerializer turns it into text and back.
#pragma once

#include "game/data/field_data.h"
#include "game/data/player_data.h"

#include <vector>

namespace Ostrin::Glidepot::Data
{

struct LevelData
{
    // Declaration order is the key order of the level text.
    std::vector<FieldData> Fields;
    std::vector<PlayerData> Players;
    std::vector<PlayerData> PlayerTargets;

    bool operator==(const LevelData&) const = default;
};

} // namespace Ostrin::Glidepot::Data
