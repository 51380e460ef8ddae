/*
 * Rates a win in stars and keeps each level's bests in the current runtime's preferences, where
 * reads and writes build their keys through the same two helpers and so meet on the same entries.
 */
#include "game/gameplay/level_score.h"

#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/text_resource.h"
#include "game/gameplay/map_controller.h"

#include <algorithm>

namespace Ostrin::Glidepot::Gameplay
{

std::int32_t LevelScore::StarsFor(std::int32_t moves, std::int32_t par)
{
    if (par < 0)
        return 0;
    if (moves <= par)
        return 3;
    // With a par of 5, 7 moves give 2 stars and 8 give 1.
    return moves - par <= 2 ? 2 : 1;
}

std::string LevelScore::BestMovesKey(const std::string& levelName)
{
    return "BestMoves_" + levelName;
}

std::string LevelScore::BestStarsKey(const std::string& levelName)
{
    return "BestStars_" + levelName;
}

std::int32_t LevelScore::BestMoves(const std::string& levelName)
{
    const std::int32_t best = Engine::Runtime::Current().Prefs().GetInt(BestMovesKey(levelName), -1);
    return best < 0 ? -1 : best;
}

std::int32_t LevelScore::StarsOf(std::int32_t levelIndex)
{
    // Null without a live map controller or for an index outside its list, which then counts as no
    // stars.
    const Engine::TextResource* level = MapController::GetLevelResource(levelIndex);
    if (!level)
        return 0;
    return std::max(0, Engine::Runtime::Current().Prefs().GetInt(BestStarsKey(level->Name), 0));
}

std::int32_t LevelScore::RecordWin(const std::string& levelName, std::int32_t moves, std::int32_t stars)
{
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    // Judged apart from the moves: a win with 0 stars, as for an unknown par, writes no star entry
    // but can still set the fewest moves.
    if (stars > prefs.GetInt(BestStarsKey(levelName), 0))
        prefs.SetInt(BestStarsKey(levelName), stars);
    const std::int32_t best = BestMoves(levelName);
    // A stored 7 stands against a win in 9; -1, no win yet, falls through so that the first win is
    // stored.
    if (best >= 0 && best <= moves)
        return best;
    prefs.SetInt(BestMovesKey(levelName), moves);
    return moves;
}

} // namespace Ostrin::Glidepot::Gameplay
