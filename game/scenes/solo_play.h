// What "Main" gets while it plays one level on its own (Creator::EditorSession): Escape and the touch
// after the win go back where the level came from, the win says nothing of a pack, and a play of the
// editor's grid has a button back to the editor, and that of a link's level, where the editor can be
// opened (editable), one that opens the level in it.
#pragma once

#include "engine/core/scene.h"

namespace Ostrin::Glidepot::Scenes
{

void AddPlayReturn(Engine::Scene& scene, bool editable);

} // namespace Ostrin::Glidepot::Scenes
