// The board's undo button: takes the latest slide back (PlayerController::UndoMove, as Z and Backspace
// do). The button stays where it is and cannot be pressed while there is nothing to take back, a ball
// slides, or the level is won.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace Ostrin::Glidepot::UI
{

class UIUndoButton final : public Engine::Component
{
public:
    Engine::Handle<Engine::Button> Button;

    // For the button.
    void Undo();

    void LateUpdate() override;
};

} // namespace Ostrin::Glidepot::UI
