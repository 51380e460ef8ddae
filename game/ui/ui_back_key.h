// The Escape key of the interface (the back button of a phone): closes the level list or the settings
// panel when one is open, else asks the frontend to close the app. Lives on an object that stays active,
// since the panel itself is inactive while closed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/ui_level_list.h"
#include "game/ui/ui_settings.h"

#include <functional>

namespace Ostrin::Glidepot::UI
{

class UIBackKey final : public Engine::Component
{
public:
    Engine::Handle<UISettings> Settings;
    Engine::Handle<UILevelList> Levels;
    // What Escape does when no panel is open (the editor's play goes back to the editor); the app quits
    // when it is empty.
    std::function<void()> Back;

    void Update() override;
};

} // namespace Ostrin::Glidepot::UI
