// The level editor's scene: the slot grid under a camera looking straight down, and the controls (colour
// slider, target toggle, level name, save, load, clear, undo, redo) along the bottom of a portrait screen
// or in a column on the right of a landscape one, laid out again when the window is resized.
#pragma once

#include "engine/core/scene.h"
#include "game/creator/creator.h"

#include <filesystem>

namespace Ostrin::Glidepot::Scenes
{

struct EditorSetup
{
    // Where level files are saved and loaded.
    std::filesystem::path LevelFolder = "levels";
    // Saving over an existing file asks first in a window; the headless runner refuses or replaces.
    Creator::OverwritePolicy Overwrite = Creator::OverwritePolicy::Ask;
};

void BuildEditorScene(Engine::Scene& scene, const EditorSetup& setup);

} // namespace Ostrin::Glidepot::Scenes
