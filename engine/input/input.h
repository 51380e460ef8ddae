// Keys and the primary pointer as the game sees them during one frame. Frontends report raw events at any
// time; Latch() (frame step 1) turns them into this frame's state. Screen positions are pixels with the
// origin at the bottom-left and y up; the first touch acts as the pointer and its button.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine
{

enum class Key
{
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
};

// "W", "Space", "Escape", "Return", "7", ... ; None when the name is unknown.
Key KeyFromName(const std::string& name);
std::string KeyName(Key key);

class Input
{
public:
    // Raw events from the frontend.
    void SetKey(Key key, bool down);
    void SetPointerPosition(glm::vec2 screen);
    void SetPointerButton(bool down);
    void AddText(const std::string& utf8);
    void SetScreenSize(int width, int height);
    // The screen's safe insets in pixels (left and bottom in min, right and top in max): the strips along
    // its edges that a notch, rounded corners or the system's bars may cover. Zero where there are none.
    void SetSafeInsets(glm::vec2 min, glm::vec2 max);

    // Frame step 1.
    void Latch();

    bool GetKey(Key key) const { return m_Held.count(key) > 0; }
    bool GetKeyDown(Key key) const { return m_Down.count(key) > 0; }
    bool GetKeyUp(Key key) const { return m_Up.count(key) > 0; }
    // Any key or the pointer button went down this frame.
    bool AnyKeyDown() const { return !m_Down.empty() || m_PointerDown; }
    bool GetMouseButton() const { return m_PointerHeld; }
    bool GetMouseButtonDown() const { return m_PointerDown; }
    bool GetMouseButtonUp() const { return m_PointerUp; }
    glm::vec2 MousePosition() const { return m_Pointer; }
    // Text typed this frame, for text inputs.
    const std::string& InputString() const { return m_Text; }

    int ScreenWidth() const { return m_Width; }
    int ScreenHeight() const { return m_Height; }
    // How many times the screen's size has changed: the interface's layouts follow it.
    std::uint64_t ScreenChanges() const { return m_ScreenChanges; }
    glm::vec2 SafeInsetMin() const { return m_SafeMin; }
    glm::vec2 SafeInsetMax() const { return m_SafeMax; }

private:
    struct KeyEvent
    {
        Key Which;
        bool Down;
    };
    std::vector<KeyEvent> m_KeyEvents;
    std::vector<bool> m_ButtonEvents;
    std::string m_PendingText;
    glm::vec2 m_PendingPointer{0.0f};

    std::unordered_set<Key> m_Held, m_Down, m_Up;
    bool m_PointerHeld = false, m_PointerDown = false, m_PointerUp = false;
    glm::vec2 m_Pointer{0.0f};
    std::string m_Text;
    int m_Width = 1080, m_Height = 1920;
    std::uint64_t m_ScreenChanges = 0;
    glm::vec2 m_SafeMin{0.0f}, m_SafeMax{0.0f};
};

} // namespace Engine
