/*
 * Maps keys to and from their names, and gathers raw input until a frame takes it. The setters for
 * keys, button, pointer and text only fill pending storage, so nothing they report reaches the
 * getters before Latch replays it into the frame's state. Screen size and safe insets bypass that
 * and apply at once.
 */
#include "engine/input/input.h"

#include <array>
#include <utility>

namespace Engine
{

namespace
{
struct NamedKey
{
    const char* Name;
    Key Value;
};
// Both lookups scan from the top, so order matters where two names share a key: "Enter" and
// "Return" both give Key::Return, and KeyName gives back "Return".
constexpr std::array kNamedKeys{
    NamedKey{"Space", Key::Space},
    NamedKey{"Escape", Key::Escape},
    NamedKey{"Return", Key::Return},
    NamedKey{"Enter", Key::Return},
    NamedKey{"Backspace", Key::Backspace},
    NamedKey{"Tab", Key::Tab},
    NamedKey{"Delete", Key::Delete},
    NamedKey{"Left", Key::LeftArrow},
    NamedKey{"Right", Key::RightArrow},
    NamedKey{"Up", Key::UpArrow},
    NamedKey{"Down", Key::DownArrow},
    NamedKey{"LeftShift", Key::LeftShift},
    NamedKey{"RightShift", Key::RightShift},
    NamedKey{"LeftControl", Key::LeftControl},
    NamedKey{"RightControl", Key::RightControl},
};
} // namespace

Key KeyFromName(const std::string& name)
{
    if (name.size() == 1)
    {
        char c = name[0];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Relies on A to Z being consecutive in Key: 'c' was raised to 'C', which is 2 past 'A',
        // giving Key::C.
        if (c >= 'A' && c <= 'Z')
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
    }
    for (const auto& k : kNamedKeys)
        if (name == k.Name)
            return k.Value;
    return Key::None;
}

std::string KeyName(Key key)
{
    const int v = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + v - static_cast<int>(Key::A)));
    if (key >= Key::Alpha0 && key <= Key::Alpha9)
        return std::string(1, static_cast<char>('0' + v - static_cast<int>(Key::Alpha0)));
    for (const auto& k : kNamedKeys)
        if (k.Value == key)
            return k.Name;
    return "None";
}

void Input::SetKey(Key key, bool down)
{
    // KeyFromName gives None for an unknown name; dropping it here keeps it out of the held keys.
    if (key != Key::None)
        m_KeyEvents.push_back({key, down});
}

void Input::SetPointerPosition(glm::vec2 screen)
{
    m_PendingPointer = screen;
}

void Input::SetPointerButton(bool down)
{
    m_ButtonEvents.push_back(down);
}

void Input::AddText(const std::string& utf8)
{
    m_PendingText += utf8;
}

void Input::SetScreenSize(int width, int height)
{
    if (width != m_Width || height != m_Height)
        ++m_ScreenChanges;
    m_Width = width;
    m_Height = height;
}

void Input::SetSafeInsets(glm::vec2 min, glm::vec2 max)
{
    m_SafeMin = glm::max(min, glm::vec2(0.0f));
    m_SafeMax = glm::max(max, glm::vec2(0.0f));
}

void Input::Latch()
{
    m_Down.clear();
    m_Up.clear();
    // A key pressed and released between two frames still counts as gone down (and up) in this one.
    for (const auto& e : m_KeyEvents)
    {
        if (e.Down)
        {
            // Only a real change of m_Held counts, so a repeated down for a held key is ignored.
            // For a held key, up then down puts it in both m_Up and m_Down and leaves it held.
            if (m_Held.insert(e.Which).second)
                m_Down.insert(e.Which);
        }
        else if (m_Held.erase(e.Which) > 0)
        {
            m_Up.insert(e.Which);
        }
    }
    m_KeyEvents.clear();

    m_PointerDown = m_PointerUp = false;
    for (bool down : m_ButtonEvents)
    {
        if (down && !m_PointerHeld)
            m_PointerDown = true;
        else if (!down && m_PointerHeld)
            m_PointerUp = true;
        m_PointerHeld = down;
    }
    m_ButtonEvents.clear();
    m_Pointer = m_PendingPointer;
    // Empties the pending text as well, so typed text shows for one frame only.
    m_Text = std::exchange(m_PendingText, {});
}

} // namespace Engine
