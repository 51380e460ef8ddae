// GLFW key codes to the engine's keys.
#pragma once

#include "engine/input/input.h"

namespace Desktop
{

Engine::Key KeyFromGlfw(int glfwKey);

} // namespace Desktop
