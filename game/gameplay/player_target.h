// A target: the cell where a ball of one colour belongs, and the ball registered as having reached it.
// Owned by the match controller for the whole level; fields point at it.
#pragma once

#include "engine/core/handle.h"
#include "game/common/location.h"
#include "game/settings/player_setup.h"

#include <cstdint>
#include <memory>

namespace Ostrin::Glidepot::Gameplay
{

class Player;

class PlayerTarget
{
public:
    PlayerTarget(const Location& loc, std::int32_t id, std::shared_ptr<PlayerSetup> setup)
        : Id(id), Setup(std::move(setup)), Location(loc.Clone())
    {
    }

    std::int32_t Id;                      // 0-based colour id of the balls that belong here
    std::shared_ptr<PlayerSetup> Setup;   // the colour set of that id
    Engine::Handle<Player> CurrentPlayer; // registered when a ball of this colour ends a slide here
    Ostrin::Location Location;

    bool IsTaken() const { return CurrentPlayer.IsAlive(); }
    // The only test of whether this target accepts a ball: none registered and the colour matches.
    bool ValidatePlayer(const Player& player) const;
};

} // namespace Ostrin::Glidepot::Gameplay
