/*
 * Translates GLFW key codes by offset for letters and digits, and one by one for the rest.
 */
#include "app/desktop/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace Desktop
{

Engine::Key KeyFromGlfw(int k)
{
    using Engine::Key;
    // Needs Key's letters to be consecutive and in order, as GLFW's are: GLFW_KEY_C is 2 past
    // GLFW_KEY_A and so gives Key::A + 2. The digits below work alike from Alpha0.
    if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
    if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - GLFW_KEY_0));
    switch (k)
    {
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_ENTER:
    // The keypad's Enter counts as the main one, so the game cannot tell them apart.
    case GLFW_KEY_KP_ENTER:
        return Key::Return;
    case GLFW_KEY_BACKSPACE:
        return Key::Backspace;
    case GLFW_KEY_TAB:
        return Key::Tab;
    case GLFW_KEY_DELETE:
        return Key::Delete;
    case GLFW_KEY_LEFT:
        return Key::LeftArrow;
    case GLFW_KEY_RIGHT:
        return Key::RightArrow;
    case GLFW_KEY_UP:
        return Key::UpArrow;
    case GLFW_KEY_DOWN:
        return Key::DownArrow;
    case GLFW_KEY_LEFT_SHIFT:
        return Key::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
        return Key::RightShift;
    case GLFW_KEY_LEFT_CONTROL:
        return Key::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL:
        return Key::RightControl;
    // Anything not listed is Key::None, including right and left Alt.
    default:
        return Key::None;
    }
}

} // namespace Desktop
