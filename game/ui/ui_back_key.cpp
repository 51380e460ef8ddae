/*
 * Each Escape press does one thing: hide the level list, else hide the settings panel, else run
 * the supplied callback, else ask the app to quit. With both open, the settings panel waits for
 * the next press.
 */
#include "game/ui/ui_back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/quit_request.h"

namespace Ostrin::Glidepot::UI
{

void UIBackKey::Update()
{
    Engine::Runtime& rt = Object().GetScene().GetRuntime();
    if (!rt.Input().GetKeyDown(Engine::Key::Escape))
        return;
    UISettings* settings = Settings.Get();
    if (UILevelList* levels = Levels.Get(); levels && levels->IsVisible())
        levels->SetVisible(false);
    else if (settings && settings->IsVisible())
        settings->SetVisible(false);
    else if (Back)
        Back();
    else
        Engine::QuitRequest::Of(rt).Request();
}

} // namespace Ostrin::Glidepot::UI
