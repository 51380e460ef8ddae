// The ways into the editor on a page that holds it (a Creator::IEditorHost): an "Editor" button in the
// corner of the settings card of "Main".
#pragma once

#include "engine/core/scene.h"
#include "game/creator/i_editor_host.h"

#include <memory>

namespace Ostrin::Glidepot::Scenes
{

void AddEditorEntry(Engine::Scene& scene, std::shared_ptr<Creator::IEditorHost> host);

} // namespace Ostrin::Glidepot::Scenes
