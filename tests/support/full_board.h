// The square boards that the board benchmarks build and the level reader's tests and benchmark read. The
// 20x20 one has every cell of -10..9 in x and y (about 10 KB of level text), which is the background
// square's own, so no background tile is needed; one ball of colour 1 at (-10, 0), free to cross row 0 from
// edge to edge; and one target of colour 2 at (0, 5) that no ball belongs to, so the level is never won.
// Other sizes are laid out the same way: cells -size/2 .. size - size/2 - 1, the ball at the left end of
// row 0, the target at (0, size/4).
#pragma once

#include <string>

namespace TestSupport
{

inline std::string FullBoardLevelText(int size = 20)
{
    const int low = -size / 2;
    std::string fields;
    for (int y = low; y < low + size; ++y)
        for (int x = low; x < low + size; ++x)
            fields += (fields.empty() ? "" : ",") + std::string("{\"X\":") + std::to_string(x) +
                      ",\"Y\":" + std::to_string(y) + "}";
    return "{\"Fields\":[" + fields + "],\"Players\":[{\"Id\":1,\"X\":" + std::to_string(low) +
           ",\"Y\":0}]," + "\"PlayerTargets\":[{\"Id\":2,\"X\":0,\"Y\":" + std::to_string(size / 4) + "}]}";
}

} // namespace TestSupport
