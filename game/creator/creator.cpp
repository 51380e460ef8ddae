/*
 * Runs the level editor: it builds a grid of slots, turns the grid into a level and back, and
 * saves, loads, plays and shares it. Changes to the grid go through Edit, which compares snapshots
 * taken before and after, so undo history, traces and pending questions follow what really
 * changed. Snapshots match Slots by index, so Start builds the slots before it restores anything.
 * Actions end in Report, which traces the outcome, shows it and passes it to listeners.
 */
#include "game/creator/creator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/trace.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/extensions.h"
#include "game/creator/editor_session.h"
#include "game/creator/level_link.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace Ostrin::Glidepot::Creator
{

namespace
{
std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}
} // namespace

// Call this before Start, which attaches the listeners once. Any control may be null; the other
// methods check for it and work without it.
void Creator::SetControls(Engine::Slider* playerSlider, Engine::Text* playerText,
                          Engine::InputField* levelName, Engine::Toggle* targetPosToggle,
                          Engine::Text* messageText)
{
    m_PlayerSlider = playerSlider;
    m_PlayerText = playerText;
    m_LevelNameText = levelName;
    m_TargetPosToggle = targetPosToggle;
    m_MessageText = messageText;
}

void Creator::Start()
{
    // The controls may outlive the editor (another object of the scene); the listeners check it.
    Engine::Handle<Creator> self = this;
    if (Engine::Slider* slider = m_PlayerSlider.Get())
        slider->OnValueChanged.Add(
            [self](float value)
            {
                if (self)
                    self->SetActivePlayer(value);
            });
    if (Engine::Toggle* toggle = m_TargetPosToggle.Get())
    {
        toggle->OnValueChanged.Add(
            [self](bool value)
            {
                if (self)
                    self->TargetPosToggleValueChanged(value);
            });
        toggle->SetIsOn(false);
    }
    // Called directly, so that ActivePlayer and its label have a value even without a slider.
    SetActivePlayer(0.0f);

    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    Engine::Transform* parent = &GetTransform();
    // The build order, x outside and y inside, fixes each slot's index. A kept grid or history
    // fits a new editor only while this order and the sizes stay the same.
    for (std::int32_t i = 0; i < SizeX; ++i)
        for (std::int32_t j = 0; j < SizeY; ++j)
        {
            Slot* slot = runtime.Instantiate<Slot>(SlotTemplate, parent);
            if (!slot)
                continue;
            // Integer halves centre the grid on the origin: a size of 5 gives cells -2 to 2, a
            // size of 6 gives -3 to 2.
            slot->GetTransform().SetPosition(
                {static_cast<float>(i - SizeX / 2), 0.0f, static_cast<float>(j - SizeY / 2)});
            slot->Owner = this;
            Slots.emplace_back(slot);
        }
    // The fresh grid is the first saved state; a kept editor replaces it with its own just below.
    m_SavedGrid = Snapshot();
    TakeBackKept();
}

// Takes up to two things from the session: a level to edit, then the editor state kept by Play.
// When both are there, the kept grid is put back last and wins. Each is removed as it is taken, so
// a later Start does not find it again.
void Creator::TakeBackKept()
{
    auto& session = EditorSession::Of(Object().GetScene().GetRuntime());
    if (session.EditLevel)
    {
        // Emptied before parsing, so text that fails to parse is not tried again by the next
        // editor.
        const std::string text = std::exchange(session.EditLevel, std::nullopt).value();
        try
        {
            OpenLevel("edit", "Editing", "", LevelSerializer::ParseLevel(text, "the level played"));
        }
        catch (const std::exception& e)
        {
            Report({"edit", "", false, std::string("Cannot edit: ") + e.what()});
        }
    }
    if (!session.Editor)
        return;
    EditorSession::Kept kept = std::move(*session.Editor);
    session.Editor.reset();
    // Not recorded, because the history moved in below already holds the steps that led to this
    // grid.
    Edit([&] { Restore(kept.Grid); }, false);
    m_History = std::move(kept.History);
    m_SavedGrid = std::move(kept.SavedGrid);
    m_CutLevel = std::move(kept.CutLevel);
    if (Engine::InputField* input = m_LevelNameText.Get())
        input->SetText(kept.Name);
    if (Engine::Slider* slider = m_PlayerSlider.Get())
        slider->SetValue(kept.Colour);
    if (Engine::Toggle* toggle = m_TargetPosToggle.Get())
        toggle->SetIsOn(kept.Targets);
}

void Creator::Play()
{
    const Data::LevelData level = Level();
    // Refused before anything is kept in the session, so a failed attempt leaves no state for a
    // later Start to pick up.
    if (level.Players.empty() || level.PlayerTargets.empty())
    {
        Report({"play", LevelName(), false, "Place balls and their targets on floor cells first"});
        return;
    }
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    auto& session = EditorSession::Of(runtime);
    const Engine::Slider* slider = m_PlayerSlider.Get();
    const Engine::Toggle* toggle = m_TargetPosToggle.Get();
    // The values are given by position, so their order must follow the declaration of Kept. The
    // history and grids are copied, and all of it has to be stored before BeginPlay hands over to
    // the game.
    session.Editor = EditorSession::Kept{Snapshot(),
                                         m_History,
                                         LevelName(),
                                         slider ? slider->Value() : static_cast<float>(ActivePlayer),
                                         toggle ? toggle->IsOn() : IsTargetPosEnabled,
                                         m_SavedGrid,
                                         m_CutLevel};
    Report({"play", LevelName(), true, "Playing the grid"});
    session.BeginPlay(runtime, LevelSerializer::ToText(level), EditorSession::Origin::Editor);
}

void Creator::SetActivePlayer(float value)
{
    // The fraction is cut off: 2.9 selects ball 2, and anything from 0 up to 1 selects none.
    ActivePlayer = static_cast<std::int32_t>(value);
    if (Engine::Text* label = m_PlayerText.Get())
        label->Content = ActivePlayer == 0 ? "None" : std::to_string(ActivePlayer);
}

void Creator::TargetPosToggleValueChanged(bool value)
{
    IsTargetPosEnabled = value;
}

const std::string& Creator::LevelName() const
{
    const Engine::InputField* input = m_LevelNameText.Get();
    // m_NoName is a member because the method returns a reference; a local empty string would be
    // gone before the caller read it.
    return input ? input->GetText() : m_NoName;
}

GridState Creator::Snapshot() const
{
    GridState state;
    state.reserve(Slots.size());
    for (const auto& handle : Slots)
    {
        const Slot* slot = handle.Get();
        // A slot that is gone gets a default entry, so that entry i still belongs to Slots[i].
        state.push_back(slot ? SlotState{slot->FieldExist, slot->PlayerId, slot->TargetPlayerId}
                             : SlotState{});
    }
    return state;
}

// Call it inside Edit, since on its own it neither traces nor announces the change. Entries or
// slots beyond the shorter list are left alone.
void Creator::Restore(const GridState& state)
{
    for (std::size_t i = 0; i < Slots.size() && i < state.size(); ++i)
        if (Slot* slot = Slots[i].Get())
        {
            slot->SetField(state[i].FieldExist);
            slot->SetActivePlayer(state[i].PlayerId, true);
            slot->SetActiveTargetPlayer(state[i].TargetPlayerId, true);
        }
}

// Runs change between two snapshots and stops there if nothing differs, so a click without effect
// leaves no undo step and raises no event. Otherwise it traces each changed cell and raises
// GridChanged. Pass false for record when the change itself comes from the history or a kept
// state.
void Creator::Edit(const std::function<void()>& change, bool record)
{
    GridState before = Snapshot();
    change();
    const GridState after = Snapshot();
    if (before == after)
        return;
    // The answers asked for applied to the old grid, so after a real change both saving over a
    // level and leaving must ask again.
    m_OverwriteAsked.clear();
    m_LeaveAsked = false;
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        if (after[i] == before[i])
            continue;
        const Location cell = Extensions::ToLocation(Slots[i]->GetTransform().Position());
        Engine::Trace::Emit("slot", {{"x", cell.X},
                                     {"y", cell.Y},
                                     {"field", after[i].FieldExist},
                                     {"ball", after[i].PlayerId},
                                     {"target", after[i].TargetPlayerId}});
    }
    // This moves from before, so it has to follow the loop that compares against it.
    if (record)
        m_History.Record(std::move(before), after);
    GridChanged.Invoke();
}

void Creator::ClickSlot(Slot& slot)
{
    Edit([&slot] { slot.Click(); });
}

void Creator::Undo()
{
    // The current grid is handed over with the request. Restoring is not recorded, or each undo
    // would add a step of its own.
    if (auto state = m_History.Undo(Snapshot()))
        Edit([&] { Restore(*state); }, false);
}

void Creator::Redo()
{
    if (auto state = m_History.Redo(Snapshot()))
        Edit([&] { Restore(*state); }, false);
}

// Searches all slots by rounded position and returns null for a cell outside the grid. Put relies
// on that null to skip what does not fit.
Slot* Creator::GetSlot(const Location& loc) const
{
    for (const auto& handle : Slots)
    {
        Slot* slot = handle.Get();
        if (!slot)
            continue;
        const Location cell = Extensions::ToLocation(slot->GetTransform().Position());
        if (cell.X == loc.X && cell.Y == loc.Y)
            return slot;
    }
    return nullptr;
}

std::vector<const ISlot*> Creator::SlotView() const
{
    std::vector<const ISlot*> slots;
    slots.reserve(Slots.size());
    // A slot that is gone leaves a null entry. The pointers are borrowed, so use the list at once
    // rather than keep it.
    for (const auto& handle : Slots)
        slots.push_back(handle.Get());
    return slots;
}

Data::LevelData Creator::Level() const
{
    return LevelSerializer::LevelFromSlots(SlotView());
}

std::string Creator::LevelText() const
{
    return LevelSerializer::ToText(Level());
}

// Takes the result by value: the trace fields are copied from it first, and only then is it moved
// into m_LastResult. That happens before ActionDone, so listeners that ask for the last result see
// this one. An empty message leaves the old text on the label.
void Creator::Report(EditorResult result)
{
    Engine::Json fields{
        {"action", result.Action}, {"name", result.Name}, {"ok", result.Ok}, {"message", result.Message}};
    if (!result.Warning.empty())
    {
        fields["warning"] = result.Warning;
        fields["dropped"] = {{"fields", result.Dropped.Fields},
                             {"balls", result.Dropped.Balls},
                             {"targets", result.Dropped.Targets}};
    }
    Engine::Trace::Emit("editor", std::move(fields));
    if (Engine::Text* label = m_MessageText.Get(); label && !result.Message.empty())
        label->Content = result.Message;
    m_LastResult = std::move(result);
    ActionDone.Invoke(m_LastResult);
}

void Creator::SaveLevel()
{
    const std::string name = LevelName();
    // An empty name saves nothing and says nothing.
    if (name.empty())
    {
        Report({"save", name, false, ""});
        return;
    }
    if (auto problem = LevelSerializer::LevelNameProblem(name))
    {
        Report({"save", name, false, "Cannot save " + Quoted(name) + ": " + *problem});
        return;
    }
    SaveChecked(name);
}

// Expects a name that has passed the name check. With Ask, the first save of an existing "a"
// stores "a" in m_OverwriteAsked and reports; the second finds the match and writes. Saving an
// existing "b" in between replaces the stored name, so "a" is asked about again.
void Creator::SaveChecked(const std::string& name)
{
    ILevelStore& store = Levels();
    const bool exists = store.Exists(name);
    if (exists && Overwrite == OverwritePolicy::Refuse)
    {
        Report({"save", name, false,
                Quoted(name) + " exists in " + store.Where() + "; not replaced (--overwrite replaces it)"});
        return;
    }
    // A level the grid shows only in part is never written over its own file unasked.
    const bool cut = exists && name == m_CutLevel;
    // A cut level asks even where the policy would let it be replaced without a question.
    if (exists && (cut || Overwrite == OverwritePolicy::Ask) && m_OverwriteAsked != name)
    {
        m_OverwriteAsked = name;
        Report(
            {"save", name, false,
             cut ? Quoted(name) + " did not fit the grid: saving loses what was cut; Save again to replace it"
                 : Quoted(name) + " exists: Save again to replace it"});
        return;
    }
    m_OverwriteAsked.clear();
    try
    {
        store.Write(name, Level());
    }
    catch (const std::exception& e)
    {
        Report({"save", name, false, "Cannot save " + Quoted(name) + ": " + e.what()});
        return;
    }
    // Reached only after the write succeeded; a failed one leaves the old saved state, so the
    // changes still count as unsaved.
    m_SavedGrid = Snapshot();
    m_LeaveAsked = false;
    if (name == m_CutLevel)
        m_CutLevel.clear();
    Report({"save", name, true, "Saved " + Quoted(name) + " to " + store.PlaceOf(name)});
}

void Creator::LoadLevel()
{
    const std::string name = LevelName();
    // A file named ".txt" is no level anyone saved here; refuse the empty name as saving does.
    if (name.empty())
    {
        Report({"load", name, false, "Type the name of a level to load"});
        return;
    }
    if (auto problem = LevelSerializer::LevelNameProblem(name))
    {
        Report({"load", name, false, "Cannot load " + Quoted(name) + ": " + *problem});
        return;
    }
    LoadChecked(name);
}

// The level is read in full before the grid is touched, so a missing or unreadable one leaves the
// current work in place.
void Creator::LoadChecked(const std::string& name)
{
    ILevelStore& store = Levels();
    if (!store.Exists(name))
    {
        Report({"load", name, false, "No level " + Quoted(name) + " in " + store.Where()});
        return;
    }
    Data::LevelData level;
    try
    {
        level = store.Read(name);
    }
    catch (const std::exception& e)
    {
        Report({"load", name, false, "Cannot load " + Quoted(name) + ": " + e.what()});
        return;
    }
    const LoadLoss loss = Put(level);
    // Taken from the grid as shown, so even a level loaded in part starts out with no unsaved
    // changes.
    m_SavedGrid = Snapshot();
    m_LeaveAsked = false;
    ReportShown("load", "Loaded", name, loss);
}

// Unlike LoadChecked it leaves m_SavedGrid alone: the level did not come from the store under this
// name, so the grid is still compared with the last saved state.
void Creator::OpenLevel(const std::string& action, const std::string& verb, const std::string& name,
                        const Data::LevelData& level)
{
    if (Engine::InputField* input = m_LevelNameText.Get())
        input->SetText(name);
    const LoadLoss loss = Put(level);
    ReportShown(action, verb, name, loss);
}

// Clearing and filling share one Edit, so a single undo brings back the previous grid. The loss is
// found by comparing the given level with the one read back from the slots.
LoadLoss Creator::Put(const Data::LevelData& level)
{
    Edit(
        [&]
        {
            ClearSlots();
            for (const auto& field : level.Fields)
                if (Slot* slot = GetSlot(Location(field.X, field.Y)))
                    slot->SetField(true);
            for (const auto& ball : level.Players)
                if (Slot* slot = GetSlot(Location(ball.X, ball.Y)))
                    slot->SetActivePlayer(ball.Id, false);
            for (const auto& target : level.PlayerTargets)
                if (Slot* slot = GetSlot(Location(target.X, target.Y)))
                    slot->SetActiveTargetPlayer(target.Id, false);
        });
    // Edit returns early when the new grid equals the old one, so the question is dropped here as
    // well.
    m_OverwriteAsked.clear();
    return LossOf(level, Level());
}

void Creator::ReportShown(const std::string& action, const std::string& verb, const std::string& name,
                          const LoadLoss& loss)
{
    // Remembering the name makes SaveChecked ask before it replaces the full level with the cut
    // one. A level that fits clears it.
    m_CutLevel = loss.Any() ? name : std::string();
    const std::string shown = name.empty() ? "the level" : Quoted(name);
    if (!loss.Any())
    {
        Report({action, name, true, verb + " " + shown});
        return;
    }
    const std::string warning =
        loss.Text() + " did not fit the " + std::to_string(SizeX) + "x" + std::to_string(SizeY) + " grid";
    EditorResult result{action, name, true, verb + " " + shown + " in part: " + warning};
    result.Warning = warning;
    result.Dropped = loss;
    Report(std::move(result));
}

void Creator::ClearSlots()
{
    for (const auto& handle : Slots)
        if (Slot* slot = handle.Get())
        {
            slot->SetField(false);
            slot->SetActivePlayer(0, false);
            slot->SetActiveTargetPlayer(0, false);
        }
}

// Returns whether the editor may close. With unsaved changes the first call warns and returns
// false, and the next returns true unless an edit, a save or a load has reset the question in
// between.
bool Creator::Leave()
{
    if (m_LeaveAsked || !HasUnsavedChanges())
        return true;
    m_LeaveAsked = true;
    Report({"leave", LevelName(), false, "Unsaved changes: Escape again to leave"});
    return false;
}

void Creator::ClearLevel()
{
    // One undo step, and none if the grid was already empty; success is reported either way.
    Edit([this] { ClearSlots(); });
    Report({"clear", LevelName(), true, "Cleared the grid"});
}

void Creator::ChooseLevel()
{
    if (!Host)
        return;
    const std::vector<std::string> names = Levels().Names();
    if (names.empty())
    {
        Report({"levels", LevelName(), false, "No levels kept in " + Levels().Where() + " yet"});
        return;
    }
    // The callback holds a handle, not a bare pointer, because the host may answer after this
    // editor is gone.
    Host->ChooseLevel(names,
                      [self = Engine::Handle<Creator>(this)](const std::string& name)
                      {
                          if (!self)
                              return;
                          if (Engine::InputField* input = self->m_LevelNameText.Get())
                              input->SetText(name);
                          // The names came from the store itself, so the name check that LoadLevel
                          // makes is left out.
                          self->LoadChecked(name);
                      });
}

void Creator::ExportLevel()
{
    if (!Host)
        return;
    // An unnamed grid goes out as "level.txt", while the report still carries the empty name.
    const std::string name = LevelName().empty() ? std::string("level") : LevelName();
    Host->Export(name + ".txt", LevelText());
    Report({"export", LevelName(), true, "Exported " + Quoted(name + ".txt")});
}

void Creator::ImportLevel()
{
    if (!Host)
        return;
    Host->Import(
        [self = Engine::Handle<Creator>(this)](const std::string& fileName, const std::string& text)
        {
            if (!self)
                return;
            // The file's name without ".txt" names the level, where the rule for names allows it.
            std::string name = std::filesystem::path(fileName).stem().string();
            // A returned problem means the name is not allowed. The level is then still imported,
            // but unnamed, so saving it needs a name typed first.
            if (LevelSerializer::LevelNameProblem(name))
                name.clear();
            Data::LevelData level;
            try
            {
                // Parsed before OpenLevel, so bad text changes neither the grid nor the name
                // field.
                level = LevelSerializer::ParseLevel(text, fileName);
            }
            catch (const std::exception& e)
            {
                self->Report({"import", name, false, std::string("Cannot import: ") + e.what()});
                return;
            }
            self->OpenLevel("import", "Imported", name, level);
        });
}

void Creator::ShareLevel()
{
    if (!Host)
        return;
    const Data::LevelData level = Level();
    // Checked before the link is made, so a grid with a play problem never reaches the host.
    if (const auto problem = LevelLink::PlayProblem(level))
    {
        Report({"share", LevelName(), false, "Cannot share the grid: " + *problem});
        return;
    }
    Host->Share(LevelLink::Fragment(level),
                [self = Engine::Handle<Creator>(this)](const std::string& outcome)
                {
                    // Reported only when the host answers; the name is read at that moment and may
                    // differ from the one at the click.
                    if (self)
                        self->Report({"share", self->LevelName(), true, outcome});
                });
}

} // namespace Ostrin::Glidepot::Creator
