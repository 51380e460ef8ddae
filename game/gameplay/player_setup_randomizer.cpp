/*
 * Picks one entry of m_Setups with the runtime's random source and assigns it to the Player on the
 * same object.
 */
#include "game/gameplay/player_setup_randomizer.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/gameplay/player.h"

namespace Ostrin::Glidepot::Gameplay
{

void PlayerSetupRandomizer::Awake()
{
    Player* player = GetComponent<Player>();
    // An empty list has no valid index, so this test must come before the draw below.
    if (!player || m_Setups.empty())
        return;
    const auto i = Engine::Random::Of(Object().GetScene().GetRuntime())
                       .Range(0, static_cast<std::int32_t>(m_Setups.size()));
    player->Setup = m_Setups[static_cast<std::size_t>(i)];
}

} // namespace Ostrin::Glidepot::Gameplay
