// How the sound and vibration buttons show a switch: one of two icons, and the background's colour.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

#include <glm/vec4.hpp>

namespace Ostrin::Glidepot::UI
{

// Missing widgets are skipped.
inline void ShowSwitch(bool on, Engine::GameObject* onIcon, Engine::GameObject* offIcon,
                       Engine::Image* background, glm::vec4 onColor, glm::vec4 offColor)
{
    if (onIcon)
        onIcon->SetActive(on);
    if (offIcon)
        offIcon->SetActive(!on);
    if (background)
        background->Color = on ? onColor : offColor;
}

} // namespace Ostrin::Glidepot::UI
