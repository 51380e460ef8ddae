// The 20x20 board that the board benchmarks build and the level reader's tests and benchmark read: every
// cell of -10..9 in x and y (about 10 KB of level text), which is the background square's own, so no
// background tile is needed; one ball of colour 1 at (-10, 0), free to cross row 0 from edge to edge; and
// one target of colour 2 at (0, 5) that no ball belongs to, so the level is never won.
#pragma once

#include <string>

namespace TestSupport
{

inline std::string FullBoardLevelText()
{
    std::string fields;
    for (int y = -10; y < 10; ++y)
        for (int x = -10; x < 10; ++x)
            fields += (fields.empty() ? "" : ",") + std::string("{\"X\":") + std::to_string(x) +
                      ",\"Y\":" + std::to_string(y) + "}";
    return "{\"Fields\":[" + fields + "],\"Players\":[{\"Id\":1,\"X\":-10,\"Y\":0}]," +
           "\"PlayerTargets\":[{\"Id\":2,\"X\":0,\"Y\":5}]}";
}

} // namespace TestSupport
