/*
 * Reads the number once, in Start, so a later level change does not reach the label.
 */
#include "game/ui/ui_level_id.h"

#include "game/gameplay/map_controller.h"

#include <string>

namespace Ostrin::Glidepot::UI
{

void UILevelID::Start()
{
    if (Engine::Text* text = m_LevelIdText.Get())
        text->Content = std::to_string(Gameplay::MapController::GetLastLevelIdForUI());
}

} // namespace Ostrin::Glidepot::UI
