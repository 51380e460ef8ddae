/*
 * Feeds the browser's keydown and keyup events on the window into the runtime's input. OnKey
 * handles both: it turns the event's code into an engine key through KeyFromCode and sets that key
 * down or up by the event's type.
 */
#include "app/web/key_input.h"

#include "engine/core/runtime.h"

#include <emscripten/html5.h>
#include <string>

namespace Web
{

namespace
{
Engine::Runtime* s_Runtime = nullptr;

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*)
{
    if (event->ctrlKey || event->altKey || event->metaKey)
        return EM_FALSE;
    const Engine::Key key = KeyFromCode(event->code);
    // An unknown key is not consumed, so the browser still acts on it.
    if (key == Engine::Key::None)
        return EM_FALSE;
    // A held key repeats keydown; the engine wants the edge only.
    if (!event->repeat)
        s_Runtime->Input().SetKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // True prevents the browser's default action, such as scrolling on Space or the arrows.
    // Repeats are consumed too, though they set nothing.
    return EM_TRUE;
}
} // namespace

Engine::Key KeyFromCode(std::string_view code)
{
    struct Named
    {
        std::string_view Code;
        Engine::Key Value;
    };
    static constexpr Named kNamed[] = {
        {"Space", Engine::Key::Space},
        {"Escape", Engine::Key::Escape},
        {"Enter", Engine::Key::Return},
        {"NumpadEnter", Engine::Key::Return},
        {"Backspace", Engine::Key::Backspace},
        {"Tab", Engine::Key::Tab},
        {"Delete", Engine::Key::Delete},
        {"ArrowLeft", Engine::Key::LeftArrow},
        {"ArrowRight", Engine::Key::RightArrow},
        {"ArrowUp", Engine::Key::UpArrow},
        {"ArrowDown", Engine::Key::DownArrow},
        {"ShiftLeft", Engine::Key::LeftShift},
        {"ShiftRight", Engine::Key::RightShift},
        {"ControlLeft", Engine::Key::LeftControl},
        {"ControlRight", Engine::Key::RightControl},
    };
    for (const Named& named : kNamed)
        if (named.Code == code)
            return named.Value;
    // Exactly one character must follow the prefix: "KeyW" passes on "W" and "Digit7" passes on
    // "7", while "Key" alone falls through to None.
    for (std::string_view prefix : {"Key", "Digit"})
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix)
            return Engine::KeyFromName(std::string(code.substr(prefix.size())));
    return Engine::Key::None;
}

void InstallKeyInput(Engine::Runtime& runtime)
{
    // Set before the callbacks are registered, because OnKey uses the pointer without checking it.
    s_Runtime = &runtime;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
}

} // namespace Web
