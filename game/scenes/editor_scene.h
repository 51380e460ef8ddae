// The level editor's scene: the slot grid under a camera looking straight down, and the controls (colour
// slider, target toggle, level name, save, load, clear, undo, redo) along the bottom of a portrait screen
// or in a column on the right of a landscape one, laid out again when the window is resized.
#pragma once

#include "engine/core/scene.h"
#include "game/creator/creator.h"

#include <filesystem>
#include <memory>

namespace Ostrin::Glidepot::Scenes
{

struct EditorSetup
{
    // Where level files are saved and loaded.
    std::filesystem::path LevelFolder = "levels";
    // Saving over an existing file asks first in a window; the headless runner refuses or replaces.
    Creator::OverwritePolicy Overwrite = Creator::OverwritePolicy::Ask;
    // Where levels are kept instead of LevelFolder's files (the web page's local storage), or null.
    std::shared_ptr<Creator::ILevelStore> Store;
    // The page around the editor (see Creator::IEditorHost), or null; with one the panel has a row more:
    // Levels, Export, Import, Share.
    std::shared_ptr<Creator::IEditorHost> Host;
};

void BuildEditorScene(Engine::Scene& scene, const EditorSetup& setup);

} // namespace Ostrin::Glidepot::Scenes
