// glidepot_window_driver ANALYTICS_FILE: plays the window manager for the desktop window tests, where the
// virtual X display has none. It waits for the game's window and for its first "level_start" line, takes
// the keyboard focus away and gives it back, iconifies the window and restores it (through WM_STATE, as a
// window manager does), waiting after each round for the game's "app_open" line, and then closes the
// window as the close button would. Exits 0 when every step was seen, else 1 with the step that failed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous: the game may start slowly under a sanitizer or on a busy machine.
constexpr auto Patience = 30s;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience = Patience)
{
    const auto until = Clock::now() + patience;
    while (!done())
    {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

int CountLines(const std::string& file, const std::string& event)
{
    std::ifstream in(file);
    const std::string needle = "\"event\":\"" + event + "\"";
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos)
            ++count;
    return count;
}

Window FindGameWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) && name && std::strcmp(name, "Glidepot") == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

void SetWmState(Display* display, Window window, long state)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const long data[2] = {state, None};
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data), 2);
    XSync(display, False);
}

int Fail(const std::string& step)
{
    std::cerr << "glidepot_window_driver: " << step << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: glidepot_window_driver ANALYTICS_FILE");
    const std::string analytics = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Fail("no X display");

    Window window = 0;
    if (!WaitFor([&] { return (window = FindGameWindow(display)) != 0; }))
        return Fail("the game's window never showed");
    if (!WaitFor([&] { return CountLines(analytics, "level_start") > 0; }))
        return Fail("no level_start in " + analytics);

    // The focus: away to the root window and back. Focus events arrive in order, so one round is enough.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    if (!WaitFor([&] { return CountLines(analytics, "app_open") == 1; }))
        return Fail("no app_open after the focus came back");

    // Iconify and restore. The game reads WM_STATE when it hears of the change, so a round whose two
    // changes it hears of only after both were made is lost; such a round is tried again.
    bool restored = false;
    for (int round = 0; round < 6 && !restored; ++round)
    {
        SetWmState(display, window, IconicState);
        std::this_thread::sleep_for(std::chrono::milliseconds(200 << round));
        SetWmState(display, window, NormalState);
        restored = WaitFor([&] { return CountLines(analytics, "app_open") == 2; },
                           std::chrono::milliseconds(500 << round));
    }
    if (!restored)
        return Fail("no app_open after the window was restored");

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
