// The editor's keyboard: Ctrl+S saves, Ctrl+O loads, Ctrl+Z undoes, Ctrl+Shift+Z (or Ctrl+Y) redoes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/creator/creator.h"

namespace Ostrin::Glidepot::Creator
{

class EditorKeys : public Engine::Component
{
public:
    Engine::Handle<Creator> Editor;

    void Update() override;
};

} // namespace Ostrin::Glidepot::Creator
