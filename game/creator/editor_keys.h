// The editor's keyboard: Ctrl+S saves, Ctrl+O loads, Ctrl+Z undoes, Ctrl+Shift+Z (or Ctrl+Y) redoes;
// Escape ends the typing of the name, or else closes the editor (asking once when changes are unsaved);
// with a host (the web page) it opens the game instead, and a press on the name field asks the host for
// the name (a phone has no keys to type it with).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"
#include "game/creator/creator.h"

namespace Ostrin::Glidepot::Creator
{

class EditorKeys : public Engine::Component
{
public:
    Engine::Handle<Creator> Editor;
    Engine::Handle<Engine::InputField> NameInput;

    void Update() override;
};

} // namespace Ostrin::Glidepot::Creator
