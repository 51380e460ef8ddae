// A won level's result: the slides it took against the level's par (its fewest possible slides), as one
// to three stars, and the best result kept per level across restarts. The best is stored under its own
// key per level file, "BestMoves_" followed by the level's name, beside the progress keys and never in
// place of them; a level never won has none.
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
    // The fewest slides the level was won in; -1 when it was never won.
    static std::int32_t BestMoves(const std::string& levelName);
    // Keeps moves as the level's best when it beats the stored one; answers the best. The store is saved
    // with the progress the win records next (MapController::RecordNextLevel), in one write.
    static std::int32_t RecordWin(const std::string& levelName, std::int32_t moves);
};

} // namespace Ostrin::Glidepot::Gameplay
