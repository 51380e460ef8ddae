/*
 * Decides whether a target takes a ball; a registered ball that has since been destroyed no longer
 * blocks it.
 */
#include "game/gameplay/player_target.h"

#include "game/gameplay/player.h"

namespace Ostrin::Glidepot::Gameplay
{

bool PlayerTarget::ValidatePlayer(const Player& player) const
{
    return !CurrentPlayer.IsAlive() && player.TargetId == Id;
}

} // namespace Ostrin::Glidepot::Gameplay
