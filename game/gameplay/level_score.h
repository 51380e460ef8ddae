// A won level's result: the slides it took against the level's par (its fewest possible slides), as one
// to three stars, and the best result kept per level across restarts: the fewest slides under
// "BestMoves_" and the most stars under "BestStars_", each followed by the level's name. These keys stand
// beside the progress keys and never in their place; a level never won has neither.
#pragma once

#include <cstdint>
#include <string>

namespace Ostrin::Glidepot::Gameplay
{

class LevelScore
{
public:
    static constexpr std::int32_t NoPar = -1;

    // 3 stars at par or better, 2 up to par + 2, else 1; 0 when the par is not known (below 0).
    static std::int32_t StarsFor(std::int32_t moves, std::int32_t par);

    static std::string BestMovesKey(const std::string& levelName);
    static std::string BestStarsKey(const std::string& levelName);
    // The fewest slides the level was won in; -1 when it was never won.
    static std::int32_t BestMoves(const std::string& levelName);
    // The most stars the level at an index of the map's list was won with; 0 for none.
    static std::int32_t StarsOf(std::int32_t levelIndex);

    // Keeps moves and stars as the level's best where they beat the stored ones; answers the best moves.
    // The store is saved with the progress the win records next (MapController::RecordNextLevel), in one
    // write.
    static std::int32_t RecordWin(const std::string& levelName, std::int32_t moves, std::int32_t stars);
};

} // namespace Ostrin::Glidepot::Gameplay
