// The level editor as the frontends start it: which folder it keeps levels in, and the editor's script
// commands (script.h) carried out on the editor scene.
#pragma once

#include "app/harness/script.h"

#include <filesystem>
#include <string>

namespace Engine
{
class Runtime;
}

namespace Harness
{

struct LevelFolderChoice
{
    std::filesystem::path Folder;
    // Why this folder, for the line the editor prints on start.
    std::string Reason;
};

// Where the editor keeps levels when no folder is given. The window, which asks before it replaces a
// file, edits the source tree's pack when it runs from one; a script never does unless the folder is
// given, so that a "save" line cannot replace a shipped level.
enum class LevelFolderDefault
{
    SourceTreeFirst,
    UserData,
};

// The folder given with --levels-dir when there is one; else, with SourceTreeFirst, assets/levels of the
// source tree when the program runs from it (the working directory or a folder above the executable
// holds the tree); else "levels" in the user's data folder.
LevelFolderChoice ChooseLevelFolder(const std::string& levelsDir, LevelFolderDefault fallback);

// Carries out one editor command on the editor of the active scene; a slot outside the grid is a warning.
void ApplyEditorCommand(Engine::Runtime& runtime, const ScriptCommand& command);

} // namespace Harness
