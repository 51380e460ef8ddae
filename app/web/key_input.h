// The keyboard as the engine's keys (W/A/S/D slide, Escape closes the settings, any key restarts a won
// level). Keys are read by their place on the keyboard (KeyboardEvent.code), so W/A/S/D stay where they
// are on every layout. Browser shortcuts (with Control, Alt or Meta) are left to the browser.
#pragma once

#include "engine/input/input.h"

#include <string_view>

namespace Engine
{
class Runtime;
}

namespace Web
{

// "KeyW" is W, "Digit7" is 7, "ArrowLeft" is LeftArrow, ...; None for a key the engine does not know.
Engine::Key KeyFromCode(std::string_view code);

void InstallKeyInput(Engine::Runtime& runtime);

} // namespace Web
