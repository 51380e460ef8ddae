/*
 * Chooses the folder the level editor keeps its levels in, and plays a script's editor commands on
 * the active scene. The folder comes from the first source that yields one: a given path, a source
 * tree found on disk, or the user's data folder, each paired with the reason to show. A command
 * becomes the event or call that a widget or the Creator would get from a user, so the editor
 * scene has to be active by then. No state is kept between calls.
 */
#include "app/harness/editor_commands.h"

#include "app/frontend/product.h"
#include "app/native/user_folders.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/creator/creator.h"

namespace Harness
{

namespace
{
namespace fs = std::filesystem;

// A Glidepot source tree: its level pack beside its build description.
bool IsSourceTree(const fs::path& folder)
{
    // With an error_code these checks answer false for a missing or unreadable path instead of
    // throwing, so a folder that cannot be examined just doesn't count as a tree.
    std::error_code ec;
    return fs::is_regular_file(folder / "assets" / "levels" / "list.txt", ec) &&
           fs::is_regular_file(folder / "CMakeLists.txt", ec) && fs::is_directory(folder / "game", ec);
}

std::optional<fs::path> SourceTree()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec && IsSourceTree(cwd))
        return cwd;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    // With the executable in /a/tree/build/bin, the folders tried are bin, build and then tree,
    // where the search ends.
    for (fs::path folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path())
    {
        if (IsSourceTree(folder))
            return folder;
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (folder == folder.root_path())
            break;
    }
    return std::nullopt;
}
} // namespace

LevelFolderChoice ChooseLevelFolder(const std::string& levelsDir, LevelFolderDefault fallback)
{
    if (!levelsDir.empty())
        return {fs::path(levelsDir), "given with --levels-dir"};
    const fs::path userData = Native::UserDataFolder(Frontend::ProductFolderName) / "levels";
    if (fallback == LevelFolderDefault::UserData)
        return {userData, "the user's data folder"};
    if (auto tree = SourceTree())
        return {*tree / "assets" / "levels", "the source tree's level pack"};
    return {userData, "the user's data folder"};
}

void ApplyEditorCommand(Engine::Runtime& runtime, const ScriptCommand& c)
{
    Engine::Scene* scene = runtime.Scenes().ActiveScene();
    auto* editor = scene ? scene->FindObjectOfType<Ostrin::Glidepot::Creator::Creator>() : nullptr;
    if (!editor)
    {
        Engine::Log::Warning("editor command '" + c.Verb + "' without the editor scene");
        return;
    }
    if (c.Verb == "slot")
    {
        // ParseScript has already refused fractions for "slot", so the casts drop nothing.
        const Ostrin::Location cell(static_cast<std::int32_t>(c.Numbers[0]),
                                    static_cast<std::int32_t>(c.Numbers[1]));
        if (auto* slot = editor->GetSlot(cell))
            runtime.SendMouseDown(slot->Object());
        else
            Engine::Log::Warning("no slot at " + std::to_string(cell.X) + " " + std::to_string(cell.Y));
    }
    else if (c.Verb == "colour")
    {
        // The value as the slider hands it to its listeners, fractions included.
        if (auto* slider = scene->FindObjectOfType<Engine::Slider>())
        {
            // Listeners are invoked by hand with the script's own number, whatever the slider
            // makes of the value it is given.
            slider->SetValueWithoutNotify(c.Numbers[0]);
            slider->OnValueChanged.Invoke(c.Numbers[0]);
        }
    }
    else if (c.Verb == "target")
    {
        if (auto* toggle = scene->FindObjectOfType<Engine::Toggle>())
            toggle->SetIsOn(c.Text == "on");
    }
    else if (c.Verb == "name")
    {
        if (auto* input = scene->FindObjectOfType<Engine::InputField>())
            input->SetText(c.Text);
    }
    else if (c.Verb == "save")
        editor->SaveLevel();
    else if (c.Verb == "load")
        editor->LoadLevel();
    else if (c.Verb == "clear")
        editor->ClearLevel();
    else if (c.Verb == "undo")
        editor->Undo();
    else if (c.Verb == "redo")
        editor->Redo();
}

} // namespace Harness
