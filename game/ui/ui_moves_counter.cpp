/*
 * Copies the controller's move count into a label, or 0 without a controller. The remembered count
 * starts at -1, so a first 0 is written too.
 */
#include "game/ui/ui_moves_counter.h"

#include "game/gameplay/player_controller.h"

#include <string>

namespace Ostrin::Glidepot::UI
{

void UIMovesCounter::LateUpdate()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    const std::int32_t moves = controller ? controller->MovesMade() : 0;
    Engine::Text* number = Number.Get();
    if (!number || moves == m_Shown)
        return;
    m_Shown = moves;
    number->Content = std::to_string(moves);
}

} // namespace Ostrin::Glidepot::UI
