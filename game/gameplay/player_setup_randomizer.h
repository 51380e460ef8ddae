// Gives the ball on its object a random colour set when it is created (a ball that Init later colours
// keeps Init's). Nothing changes without sets or without a ball.
#pragma once

#include "engine/core/component.h"
#include "game/settings/player_setup.h"

#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class PlayerSetupRandomizer : public Engine::Component
{
public:
    PlayerSetupRandomizer() { UseFrameHooks(NoFrameHooks); }

    std::vector<std::shared_ptr<PlayerSetup>> m_Setups;

    void Awake() override;
};

} // namespace Ostrin::Glidepot::Gameplay
