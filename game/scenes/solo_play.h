// What "Main" gets while it plays one level on its own (Creator::EditorSession): Escape and the touch
// after the win go back where the level came from, the win says nothing of a pack, and a play of the
// editor's grid has a button back to the editor.
#pragma once

#include "engine/core/scene.h"

namespace Ostrin::Glidepot::Scenes
{

void AddPlayReturn(Engine::Scene& scene);

} // namespace Ostrin::Glidepot::Scenes
