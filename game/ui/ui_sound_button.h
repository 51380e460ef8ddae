// The sound switch's button. On its first frame and after each press it shows the switch: the on-icon
// exactly while sound is on, the off-icon exactly while it is off, and the background in the matching
// colour. The switch itself (and its stored value) belongs to the scene's AudioController.
//
// Without a live AudioController the button is inert: a press changes nothing and the look stays as it
// is, rather than reaching for a controller that is not there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

#include <glm/vec4.hpp>

namespace Ostrin::Glidepot::UI
{

class UISoundButton : public Engine::Component
{
public:
    // Scene wiring.
    void SetWidgets(Engine::Image* background, Engine::GameObject* onIcon, Engine::GameObject* offIcon,
                    glm::vec4 onColor, glm::vec4 offColor);

    // For the button: flips the sound switch, which stores it at once, and shows the new state.
    void ChangeSoundStatus();

    void Start() override { Refresh(); }

private:
    void Refresh();

    Engine::Handle<Engine::Image> m_BGImage;
    Engine::Handle<Engine::GameObject> m_AudioOnIcon;
    Engine::Handle<Engine::GameObject> m_AudioOffIcon;
    glm::vec4 m_OffColor{0.0f};
    glm::vec4 m_OnColor{0.0f};
};

} // namespace Ostrin::Glidepot::UI
