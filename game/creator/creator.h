// The level editor: a grid of slots centred on the world origin, a colour slider (0 for none, which
// edits floor cells), a ball/target toggle, a level-name input, and save, load and clear through the
// level serializer.
//
// Grid convention: the slot of column i and row j stands at (i - SizeX/2, 0, j - SizeY/2), the halves
// truncated toward zero, so level files carry cells centred on 0. Slots are ordered by column, then row.
//
// Beyond the plain editor the designer gets: undo and redo of every click, load and clear; an on-screen
// message for every save, load and clear (a refused name, a missing level, a file that exists and would
// be replaced: see Overwrite); GridChanged after every change of the grid, for the verdict line. Every
// changed slot is written to the trace as "slot" and every save, load and clear as "editor".
//
// Nothing is lost without a question. A load that cannot show all of a level (cells, balls or targets
// outside the grid, a ball under a target, a ball or target off the floor) says how much and marks the
// grid: a save over that level's file asks first, whatever Overwrite says. Changes not yet saved make
// Leave ask once ("Unsaved changes: Escape again to leave").
//
// Levels are kept in Store (the level files of Serializer when it is null). With a Host (the web page)
// the editor also lists the kept levels, exports and imports level files and shares a level as a link.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "game/common/location.h"
#include "game/creator/file_level_store.h"
#include "game/creator/grid_history.h"
#include "game/creator/i_editor_host.h"
#include "game/creator/i_level_store.h"
#include "game/creator/level_serializer.h"
#include "game/creator/load_loss.h"
#include "game/creator/slot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class InputField;
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Ostrin::Glidepot::Creator
{

// What a save, load or clear came to; Message is what the editor shows.
struct EditorResult
{
    EditorResult() = default;
    EditorResult(std::string action, std::string name, bool ok, std::string message)
        : Action(std::move(action)), Name(std::move(name)), Ok(ok), Message(std::move(message))
    {
    }

    // "save", "load", "clear", "play", "leave"; with a host "levels", "export", "import", "share", "edit"
    std::string Action;
    std::string Name;
    bool Ok = false;
    std::string Message;
    // A load that could not show everything: what it left out, and the warning that says so.
    std::string Warning;
    LoadLoss Dropped;
};

// What saving over an existing level file does.
enum class OverwritePolicy
{
    Ask,     // the first save reports the file, the next save of that name replaces it (the windows)
    Refuse,  // never replaces (the headless runner without --overwrite)
    Replace, // replaces at once (the headless runner with --overwrite)
};

class Creator final : public Engine::Component
{
public:
    Engine::Template SlotTemplate;
    std::int32_t SizeX = 12;
    std::int32_t SizeY = 16;
    std::int32_t ActivePlayer = 0;
    bool IsTargetPosEnabled = false;
    std::vector<Engine::Handle<Slot>> Slots;
    LevelSerializer Serializer;
    OverwritePolicy Overwrite = OverwritePolicy::Ask;
    // Where the levels are kept; null for the level files of Serializer.
    std::shared_ptr<ILevelStore> Store;
    // The page around the editor, or null (see i_editor_host.h).
    std::shared_ptr<IEditorHost> Host;

    Engine::Event<const EditorResult&> ActionDone;
    Engine::Event<> GridChanged;

    // Wiring of the editor's controls; each may be null.
    void SetControls(Engine::Slider* playerSlider, Engine::Text* playerText, Engine::InputField* levelName,
                     Engine::Toggle* targetPosToggle, Engine::Text* messageText);

    void SaveLevel();
    void LoadLevel();
    void ClearLevel();
    ILevelStore& Levels() { return Store ? *Store : m_Files; }
    const ILevelStore& Levels() const { return Store ? *Store : static_cast<const ILevelStore&>(m_Files); }

    // With a host (nothing without one): choose a kept level to load, download the grid as a level
    // file, pick a level file to show, hand on the grid's link.
    void ChooseLevel();
    void ExportLevel();
    void ImportLevel();
    void ShareLevel();
    // Shows a level that no save of this editor wrote (a picked file, a link's level) under name, as a
    // change not yet saved; action names it in the trace and its message says "<Verb> "name"".
    void OpenLevel(const std::string& action, const std::string& verb, const std::string& name,
                   const Data::LevelData& level);
    // Whether the editor may close now: true without unsaved changes or when already asked since the last
    // edit; otherwise it says "Unsaved changes: Escape again to leave" and answers false.
    bool Leave();
    bool HasUnsavedChanges() const { return Snapshot() != m_SavedGrid; }
    void Undo();
    void Redo();
    // Plays the grid in "Main" as its only level; the editor comes back as it is (EditorSession).
    void Play();
    bool CanUndo() const { return m_History.CanUndo(); }
    bool CanRedo() const { return m_History.CanRedo(); }

    // A slot's click cycle as one edit (Slot::OnMouseDown calls it).
    void ClickSlot(Slot& slot);
    // The slot whose cell is loc, or null.
    Slot* GetSlot(const Location& loc) const;
    // The grid as a level, and as the text a save would write.
    Data::LevelData Level() const;
    std::string LevelText() const;
    GridState Snapshot() const;
    const EditorResult& LastResult() const { return m_LastResult; }
    const std::string& LevelName() const;

    void Start() override;

private:
    void SetActivePlayer(float value);
    void TargetPosToggleValueChanged(bool value);
    // Runs change as one recorded edit (unless record is false) and reports the slots it changed.
    void Edit(const std::function<void()>& change, bool record = true);
    void Restore(const GridState& state);
    void ClearSlots();
    std::vector<const ISlot*> SlotView() const;
    void Report(EditorResult result);
    void SaveChecked(const std::string& name);
    void TakeBackKept();
    void LoadChecked(const std::string& name);
    // Puts the level on the grid as one edit and answers what did not fit.
    LoadLoss Put(const Data::LevelData& level);
    void ReportShown(const std::string& action, const std::string& verb, const std::string& name,
                     const LoadLoss& loss);

    Engine::Handle<Engine::Slider> m_PlayerSlider;
    Engine::Handle<Engine::Text> m_PlayerText;
    Engine::Handle<Engine::InputField> m_LevelNameText;
    Engine::Handle<Engine::Toggle> m_TargetPosToggle;
    Engine::Handle<Engine::Text> m_MessageText;
    GridHistory m_History;
    EditorResult m_LastResult;
    // The name whose existing file the next save may replace.
    std::string m_OverwriteAsked;
    // The level a load showed only in part; saving over its file asks first.
    std::string m_CutLevel;
    // The grid as last saved or loaded: what Leave compares with.
    GridState m_SavedGrid;
    bool m_LeaveAsked = false;
    std::string m_NoName;
    FileLevelStore m_Files{Serializer};
};

} // namespace Ostrin::Glidepot::Creator
