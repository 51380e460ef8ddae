// The desktop's pause rule: the game is paused while its window has lost the focus or is iconified, and
// hears of each change once.
#include "app/desktop/focus_pause.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

enum class Event
{
    FocusLost,
    FocusGained,
    Iconified,
    Restored,
};

// What the game is told, in order: "pause" and "resume".
std::vector<std::string> Play(const std::vector<Event>& events)
{
    Desktop::FocusPause focus;
    std::vector<std::string> told;
    for (Event e : events)
    {
        std::optional<bool> changed;
        switch (e)
        {
        case Event::FocusLost:
            changed = focus.SetFocused(false);
            break;
        case Event::FocusGained:
            changed = focus.SetFocused(true);
            break;
        case Event::Iconified:
            changed = focus.SetIconified(true);
            break;
        case Event::Restored:
            changed = focus.SetIconified(false);
            break;
        }
        if (changed)
        {
            told.push_back(*changed ? "pause" : "resume");
            EXPECT_EQ(focus.Paused(), *changed);
        }
    }
    return told;
}

TEST(FocusPauseTest, PausesWhileUnfocusedOrIconifiedAndTellsEachChangeOnce)
{
    using E = Event;
    using Told = std::vector<std::string>;
    const struct
    {
        const char* Name;
        std::vector<Event> Events;
        Told Expected;
    } cases[] = {
        {"focus lost and back", {E::FocusLost, E::FocusGained}, {"pause", "resume"}},
        {"iconified and restored", {E::Iconified, E::Restored}, {"pause", "resume"}},
        {"already focused at the start", {E::FocusGained}, {}},
        {"restored without having been iconified", {E::Restored}, {}},
        {"the same loss reported twice", {E::FocusLost, E::FocusLost, E::FocusGained}, {"pause", "resume"}},
        // Iconifying takes the focus too; the window manager may report the two in either order.
        {"iconify, then focus lost, restore, focus back",
         {E::Iconified, E::FocusLost, E::Restored, E::FocusGained},
         {"pause", "resume"}},
        {"focus lost, then iconify, focus back, restore",
         {E::FocusLost, E::Iconified, E::FocusGained, E::Restored},
         {"pause", "resume"}},
        {"restored but still without focus", {E::Iconified, E::FocusLost, E::Restored}, {"pause"}},
        {"two rounds",
         {E::FocusLost, E::FocusGained, E::Iconified, E::Restored},
         {"pause", "resume", "pause", "resume"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Play(c.Events), c.Expected);
    }
}

} // namespace
