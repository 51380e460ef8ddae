/*
 * Passes a press on to the PlayerController and, late in each frame, copies CanUndo into the
 * button's Interactable; without a controller a press does nothing and the button is disabled.
 */
#include "game/ui/ui_undo_button.h"

#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UIUndoButton::Undo()
{
    if (auto* controller = Gameplay::PlayerController::Instance())
        controller->UndoMove();
}

void UIUndoButton::LateUpdate()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    const bool can = controller && controller->CanUndo();
    if (Engine::Button* button = Button.Get(); button && button->Interactable != can)
        button->Interactable = can;
}

} // namespace Ostrin::Glidepot::UI
