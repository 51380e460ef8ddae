/*
 * Passes a button press on to whichever match controller is live at that moment.
 */
#include "game/ui/ui_restart_button.h"

#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UIRestartButton::Restart()
{
    if (auto* controller = Gameplay::PlayerController::Instance())
        controller->RestartGame();
}

} // namespace Ostrin::Glidepot::UI
