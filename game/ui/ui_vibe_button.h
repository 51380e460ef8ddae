// The vibration switch's button, the twin of UISoundButton: on its first frame and after each press the
// on-icon shows exactly while vibration is on, the off-icon exactly while it is off, and the background
// takes the matching colour. The switch (and its stored value) belongs to NiceVibrationsManager.
//
// Without a live NiceVibrationsManager the button is inert: a press changes nothing and the look stays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

#include <glm/vec4.hpp>

namespace Ostrin::Glidepot::UI
{

class UIVibeButton : public Engine::Component
{
public:
    // Scene wiring.
    void SetWidgets(Engine::Image* background, Engine::GameObject* onIcon, Engine::GameObject* offIcon,
                    glm::vec4 onColor, glm::vec4 offColor);

    // For the button: flips the vibration switch, which stores it at once, and shows the new state.
    void ChangeVibeStatus();

    void Start() override { Refresh(); }

private:
    void Refresh();

    Engine::Handle<Engine::Image> m_BGImage;
    Engine::Handle<Engine::GameObject> m_VibeOnIcon;
    Engine::Handle<Engine::GameObject> m_VibeOffIcon;
    glm::vec4 m_OffColor{0.0f};
    glm::vec4 m_OnColor{0.0f};
};

} // namespace Ostrin::Glidepot::UI
