// When the desktop game counts as paused: while its window has lost the keyboard focus or is iconified.
// The window system reports the two apart and in any order; the game hears of a change only when the two
// together flip it, so losing the focus and then iconifying is one pause, and the resume comes once the
// window is both restored and focused again. The window starts focused and shown.
#pragma once

#include <optional>

namespace Desktop
{

class FocusPause
{
public:
    // Each answers the new paused state when it changed, else none.
    std::optional<bool> SetFocused(bool focused)
    {
        m_Focused = focused;
        return Update();
    }
    std::optional<bool> SetIconified(bool iconified)
    {
        m_Iconified = iconified;
        return Update();
    }
    bool Paused() const { return m_Paused; }

private:
    std::optional<bool> Update()
    {
        const bool paused = !m_Focused || m_Iconified;
        if (paused == m_Paused)
            return std::nullopt;
        m_Paused = paused;
        return paused;
    }

    bool m_Focused = true;
    bool m_Iconified = false;
    bool m_Paused = false;
};

} // namespace Desktop
