/*
 * Polls the level index in Update and latches itself off once it has read 0.
 */
#include "game/ui/tutorial_spawner_controller.h"

#include "game/gameplay/map_controller.h"

namespace Ostrin::Glidepot::UI
{

void TutorialSpawnerController::Update()
{
    if (m_SpawnedTutorial || Gameplay::MapController::GetLastLevelId() != 0)
        return;
    // Set before the template check, so an empty template ends the polling too.
    m_SpawnedTutorial = true;
    if (TutorialHandTemplate)
        Object().GetScene().GetRuntime().Instantiate(TutorialHandTemplate, &GetTransform());
}

} // namespace Ostrin::Glidepot::UI
