// Shows the swipe hint on the first level: once a frame, while the stored level index is 0 and no hand
// has been made yet, it creates the hand from its template as a child of its own object. At most one
// hand per spawner, so one per load of the scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace Ostrin::Glidepot::UI
{

class TutorialSpawnerController final : public Engine::Component
{
public:
    // The hand to create; its root carries a UITutorialHand. Set in the scene.
    Engine::Template TutorialHandTemplate;

    bool SpawnedTutorial() const { return m_SpawnedTutorial; }

    void Update() override;

protected:
    bool m_SpawnedTutorial = false;
};

} // namespace Ostrin::Glidepot::UI
