// The player's aids in the interface of "Main": the slides made, the board's Undo and Hint buttons with
// the hint's hand and notice, the win panel's result (stars, moves against par, Replay and Next) and the
// level list reached from the settings panel.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_level_list.h"

namespace Ostrin::Glidepot::Scenes
{

// The moves counter and the Undo and Hint buttons in the safe-area controls; the hint's hand stands on
// the root, under the panels, as the tutorial hand does.
void AddBoardAids(Engine::GameObject& controls, Engine::GameObject& root, UI::UIDeadEndButton& deadEnd);
// The stars, the result line and the Replay and Next buttons of the win panel's card.
void AddWinResult(Engine::GameObject& card);
UI::UILevelList& AddLevelList(Engine::GameObject& root);

} // namespace Ostrin::Glidepot::Scenes
