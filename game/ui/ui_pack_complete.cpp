#include "game/ui/ui_pack_complete.h"

#include "game/gameplay/map_controller.h"

#include <string>

namespace Ostrin::Glidepot::UI
{

void UIPackComplete::Start()
{
    const Gameplay::MapController* map = Gameplay::MapController::Instance();
    if (!map || !map->AllLevels)
        return;
    // Read before the win moves the stored progress on: the first pass ends on the list's last level.
    m_Count = static_cast<int>(map->AllLevels->Levels.size());
    m_LastOfPack = m_Count > 0 && Gameplay::MapController::GetLastLevelIdForUI() == m_Count;
}

void UIPackComplete::LateUpdate()
{
    Engine::GameObject* panel = Panel.Get();
    if (!m_LastOfPack || m_Done || !panel || !panel->ActiveInHierarchy())
        return;
    m_Done = true;
    if (Engine::Text* title = Title.Get())
        title->Content = "Pack complete!";
    if (Engine::Text* hint = Hint.Get())
    {
        // Two lines, and each wraps again where a narrow card cannot hold it.
        hint->Content = "All " + std::to_string(m_Count) + " levels solved.\nNext: the boards, mirrored";
        hint->WrapWords = true;
    }
}

} // namespace Ostrin::Glidepot::UI
