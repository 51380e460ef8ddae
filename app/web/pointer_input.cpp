/*
 * Merges touch and mouse events into one pointer position and one button on the runtime's input.
 * s_Pointer remembers which finger or whether the mouse holds the button, and whichever pressed
 * first keeps the other out until it lets go. MoveTo converts the coordinates for both.
 */
#include "app/web/pointer_input.h"

#include "app/web/canvas_size.h"
#include "engine/core/runtime.h"

#include <emscripten/html5.h>

namespace Web
{

namespace
{
struct PointerState
{
    Engine::Runtime* Runtime = nullptr;
    const CanvasSize* Canvas = nullptr;
    long Touch = -1; // identifier of the finger acting as the pointer, -1 for none
    bool MouseDown = false;
};
PointerState s_Pointer;

// Page coordinates (CSS pixels from the canvas's top-left, which is the page's) to drawing-buffer pixels
// from the bottom-left.
void MoveTo(long x, long y)
{
    // With a scale of 2 and a canvas height of 1600, page point (50, 100) becomes (100, 1400).
    const double scale = s_Pointer.Canvas->Scale();
    s_Pointer.Runtime->Input().SetPointerPosition(
        {static_cast<float>(x * scale), static_cast<float>(s_Pointer.Canvas->Height() - y * scale)});
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*)
{
    for (int i = 0; i < event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not change; only the changed ones matter here.
        if (!touch.isChanged)
            continue;
        // A finger becomes the pointer only while no other finger and no mouse button holds it.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && s_Pointer.Touch < 0 && !s_Pointer.MouseDown)
        {
            s_Pointer.Touch = touch.identifier;
            MoveTo(touch.clientX, touch.clientY);
            s_Pointer.Runtime->Input().SetPointerButton(true);
        }
        else if (touch.identifier == s_Pointer.Touch)
        {
            // The position is set before the button is released, so the release happens where the
            // finger lifted. Another finger's identifier does not match and is passed over.
            MoveTo(touch.clientX, touch.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            {
                s_Pointer.Runtime->Input().SetPointerButton(false);
                s_Pointer.Touch = -1;
            }
        }
    }
    // True prevents the browser's default action, for ignored fingers as well.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*)
{
    // While a finger is the pointer the mouse neither moves nor presses it.
    if (s_Pointer.Touch >= 0)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    {
        MoveTo(event->clientX, event->clientY);
        return EM_FALSE;
    }
    // Button 0 is the main one, usually the left.
    if (event->button != 0)
        return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // Releases are heard on the whole window, so one whose press began outside the canvas arrives
    // here with MouseDown false and is dropped.
    if (down == s_Pointer.MouseDown)
        return EM_FALSE;
    s_Pointer.MouseDown = down;
    MoveTo(event->clientX, event->clientY);
    s_Pointer.Runtime->Input().SetPointerButton(down);
    return EM_TRUE;
}
} // namespace

void InstallPointerInput(Engine::Runtime& runtime, const CanvasSize& canvas)
{
    // Set before any listener is registered, because the handlers use both pointers unchecked.
    s_Pointer.Runtime = &runtime;
    s_Pointer.Canvas = &canvas;
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_FALSE, OnTouch);
    // A button pressed on the canvas is released wherever the mouse is then.
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
}

} // namespace Web
