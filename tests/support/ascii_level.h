// Small levels drawn as text for tests, top row first; the bottom row is Y 0 and X counts from 0 at the
// left.
//   '.' floor          '1'-'9' a ball of that colour        'A'-'I' a target of colour 1-9
//   'a'-'i' a ball of colour 1-9 standing on a target of its own colour       ' ' or '#' no floor
// Cells, balls and targets are listed row by row from the top, left to right.
#pragma once

#include "game/data/level_data.h"

#include <string>
#include <vector>

namespace TestSupport
{

inline Ostrin::Glidepot::Data::LevelData AsciiLevel(const std::vector<std::string>& rows)
{
    Ostrin::Glidepot::Data::LevelData level;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r)
    {
        const int y = height - 1 - r;
        const std::string& row = rows[static_cast<std::size_t>(r)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
        {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == ' ' || c == '#')
                continue;
            level.Fields.emplace_back(x, y);
            if (c >= '1' && c <= '9')
                level.Players.emplace_back(c - '0', x, y);
            if (c >= 'A' && c <= 'I')
                level.PlayerTargets.emplace_back(c - 'A' + 1, x, y);
            if (c >= 'a' && c <= 'i')
            {
                level.Players.emplace_back(c - 'a' + 1, x, y);
                level.PlayerTargets.emplace_back(c - 'a' + 1, x, y);
            }
        }
    }
    return level;
}

} // namespace TestSupport
