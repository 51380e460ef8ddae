// The level editor in its scene: the slot grid, the click cycle, the colour slider, save, load, clear,
// undo and redo, the names it refuses, and what it writes to the trace.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/quit_request.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/extensions.h"
#include "game/creator/creator.h"
#include "game/creator/editor_verdict.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/editor_scene.h"
#include "game/scenes/game_scenes.h"
#include "solver/level_analyzer.h"
#include "tests/game/creator/creator_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/screen_layout.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using namespace Ostrin::Glidepot;
using Creator::Slot;
using Creator::SlotState;
using Ostrin::Location;
using TestSupport::CreatorTest;

// Slots runs column by column, so cell (x, y) has index (x + 6) * 16 + (y + 8): index 1 is one row
// up at (-6, -7), index 16 starts the next column at (-5, -8), and index 191 is the last cell (5,
// 7).
TEST_F(CreatorTest, TheGridIsCentredOnTheOriginAndOrderedByColumnThenRow)
{
    ASSERT_NE(Editor, nullptr);
    ASSERT_EQ(Editor->Slots.size(), 12u * 16u);
    // Reads the cell back from the slot object's own position, so the test checks where the slots
    // stand in the world and not only how GetSlot looks them up.
    const auto cell = [&](std::size_t i)
    { return Ostrin::Extensions::ToLocation(Editor->Slots[i]->GetTransform().Position()); };
    EXPECT_EQ(cell(0), Location(-6, -8));
    EXPECT_EQ(cell(1), Location(-6, -7));
    EXPECT_EQ(cell(16), Location(-5, -8));
    EXPECT_EQ(cell(12 * 16 - 1), Location(5, 7));
    EXPECT_EQ(Editor->GetSlot(Location(6, 0)), nullptr) << "outside the grid";
    EXPECT_EQ(Editor->ActivePlayer, 0);
    EXPECT_FALSE(Editor->IsTargetPosEnabled);
}

// Runs one slot through a table of clicks. Each row forces a starting state, picks a colour and a
// mode, clicks once through the editor and compares the state left behind.
TEST_F(CreatorTest, TheClickCycle)
{
    struct Case
    {
        const char* What;
        // The three values are floor, ball colour and target colour, in the order StateOf gives
        // them; a colour of 0 means none.
        SlotState Before;
        // A float, because the slider hands its listeners one. The editor uses the whole part, so
        // 2.7 picks colour 2.
        float Colour;
        bool TargetMode;
        SlotState After;
    };
    const Case cases[] = {
        {"no colour: an empty slot becomes a floor cell", {false, 0, 0}, 0, false, {true, 0, 0}},
        {"no colour: a floor cell becomes empty", {true, 0, 0}, 0, false, {false, 0, 0}},
        {"no colour: leaving the floor drops the ball", {true, 2, 0}, 0, false, {false, 0, 0}},
        {"no colour: leaving the floor drops the target", {true, 0, 4}, 0, true, {false, 0, 0}},
        {"colour 2: an empty slot becomes a floor cell with ball 2", {false, 0, 0}, 2, false, {true, 2, 0}},
        {"colour 2: ball 2 is removed, the floor stays", {true, 2, 0}, 2, false, {true, 0, 0}},
        {"colour 3, targets: target 3 replaces ball 2", {true, 2, 0}, 3, true, {true, 0, 3}},
        {"colour 3, balls: ball 3 replaces target 3", {true, 0, 3}, 3, false, {true, 3, 0}},
        {"colour 3, targets: target 3 is removed", {true, 0, 3}, 3, true, {true, 0, 0}},
        {"colour 1, targets: an empty slot gets floor and target 1", {false, 0, 0}, 1, true, {true, 0, 1}},
        {"slider 2.7 is colour 2", {false, 0, 0}, 2.7f, false, {true, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Slot& slot = At(1, 2);
        // The slot still holds the previous row's result, so all three parts are set anew. The
        // target comes last, and the rows that start with ball 2 rely on that ball surviving a
        // target of 0: if it were dropped, colour 2 would add the ball instead of removing it.
        slot.SetField(c.Before.FieldExist);
        slot.SetActivePlayer(c.Before.PlayerId, true);
        slot.SetActiveTargetPlayer(c.Before.TargetPlayerId, true);
        // Colour and mode live in the editor and last from row to row, so both are set before each
        // click, even where a row wants the default.
        Colour(c.Colour);
        Targets(c.TargetMode);
        Editor->ClickSlot(slot);
        EXPECT_EQ(StateOf(slot), c.After);
        // The two children are the ball marker and the target marker. The count must hold however
        // often the slot is clicked, so clicks have to reuse the markers and not add new ones.
        EXPECT_EQ(slot.Object().GetTransform().Children().size(), 2u);
    }
}

// Follows a colour from the slider to the label, and then to the two markers of a slot: which
// marker shows, in what material and with which shape.
TEST_F(CreatorTest, TheColourLabelAndTheMarkers)
{
    Text* label = Named<Text>("ColourValue");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Content, "None");
    Colour(2.7f);
    EXPECT_EQ(Editor->ActivePlayer, 2);
    EXPECT_EQ(label->Content, "2");
    Colour(0.0f);
    EXPECT_EQ(label->Content, "None");

    // A colour beyond the materials shows the last one and keeps its number.
    Slot& slot = At(0, 0);
    slot.SetActivePlayer(40, false);
    EXPECT_EQ(slot.PlayerId, 40);
    // The markers are found by child order: child 0 is the ball and child 1 the target. Each in
    // turn has its shape mark as its own child 0. Changing that order in the slot breaks these
    // lookups.
    auto* ball = slot.Object().GetTransform().Children()[0]->Object().GetComponent<MeshRenderer>();
    auto* target = slot.Object().GetTransform().Children()[1]->Object().GetComponent<MeshRenderer>();
    ASSERT_NE(ball->SharedMaterial(), nullptr);
    EXPECT_EQ(ball->SharedMaterial()->Name, "Slate");
    EXPECT_TRUE(ball->Object().ActiveSelf());
    EXPECT_FALSE(target->Object().ActiveSelf());
    // Each marker carries its colour's shape mark, as on the board, so colours part without hue too.
    auto markOf = [](MeshRenderer* marker)
    { return marker->Object().GetTransform().Children()[0]->Object().GetComponent<MeshRenderer>(); };
    EXPECT_EQ(markOf(ball)->Mesh, "MarkHexagon") << "the last colour's";
    EXPECT_TRUE(markOf(ball)->Object().ActiveInHierarchy());
    // A slot shows one marker at a time, so giving it a target hides the ball of colour 40 set
    // above.
    slot.SetActiveTargetPlayer(1, false);
    EXPECT_EQ(target->SharedMaterial()->Name, "Coral");
    EXPECT_FALSE(ball->Object().ActiveSelf());
    EXPECT_TRUE(target->Object().ActiveSelf());
    EXPECT_EQ(markOf(target)->Mesh, "MarkCircle");
    EXPECT_TRUE(markOf(target)->Object().ActiveInHierarchy());
    // The ball's mark vanishes because its parent marker is inactive, so this asks for the state
    // in the hierarchy. The check for colour 0 below asks for the mark's own flag instead.
    EXPECT_FALSE(markOf(ball)->Object().ActiveInHierarchy());
    slot.SetActiveTargetPlayer(0, false);
    EXPECT_FALSE(markOf(target)->Object().ActiveSelf()) << "no colour, no mark";
}

// Builds a small level by clicks, saves it, clears the grid and loads the file back, comparing the
// file text, the slots and the traced actions on the way.
TEST_F(CreatorTest, SaveLoadAndClearRoundTrip)
{
    // No colour has been chosen yet, so this click lays bare floor. The later clicks use a colour
    // on empty slots, which lays the floor together with the ball or target.
    Editor->ClickSlot(At(-6, -8)); // a floor cell in the corner
    Colour(3);
    Editor->ClickSlot(At(-2, 4)); // ball 3
    Targets(true);
    Colour(1);
    Editor->ClickSlot(At(5, 7)); // target 1
    Name("round");
    Editor->SaveLevel();
    ASSERT_TRUE(Editor->LastResult().Ok) << Editor->LastResult().Message;
    // The exact text fixes the file format. Cells come out in the order of the slots, by column
    // and then by row, and a cell with a ball or target is also listed under Fields.
    EXPECT_EQ(Files::ReadText(FileOf("round")),
              R"({"Fields":[{"X":-6,"Y":-8},{"X":-2,"Y":4},{"X":5,"Y":7}],"Players":[{"Id":3,"X":-2,"Y":4}],)"
              R"("PlayerTargets":[{"Id":1,"X":5,"Y":7}]})");
    const auto saved = Editor->Snapshot();

    Editor->ClearLevel();
    EXPECT_TRUE(Editor->LastResult().Ok);
    for (const auto& s : Editor->Snapshot())
        ASSERT_EQ(s, SlotState{});
    // The name field still holds "round", which is where LoadLevel takes the file name from.
    Editor->LoadLevel();
    EXPECT_TRUE(Editor->LastResult().Ok) << Editor->LastResult().Message;
    EXPECT_EQ(Editor->Snapshot(), saved);

    // Clicks are traced as "slot" events, so the "editor" events are just the save, the clear and
    // the load, in that order.
    const auto editorEvents = EventsNamed("editor");
    ASSERT_EQ(editorEvents.size(), 3u);
    EXPECT_EQ(editorEvents[0]["action"], "save");
    EXPECT_EQ(editorEvents[0]["name"], "round");
    EXPECT_EQ(editorEvents[0]["ok"], true);
    EXPECT_EQ(editorEvents[1]["action"], "clear");
    EXPECT_EQ(editorEvents[2]["action"], "load");
}

// A save killed part-way leaves its temporary file in the level folder; the next save clears away those
// of writers that have ended, and leaves a running writer's and every other file alone.
TEST_F(CreatorTest, ASaveRemovesTheTemporaryFilesOfEndedSaves)
{
    // Gets the id of a process that has surely ended. The child exits at once and the parent waits
    // for it, because a child not yet waited for still holds its id and can look alive.
    const pid_t ended = ::fork();
    // _exit leaves without running exit handlers or flushing buffers copied from the parent, so
    // the child cannot repeat the test program's output or its clean-up.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // The fixture only names this folder and does not create it; here files must lie in it before
    // the first save.
    std::filesystem::create_directories(Dir.Path() / "levels");
    // A temporary file is named after its target, then ".tmp-", the writer's process id and a
    // number. This one belongs to the ended child, the next to the running test process, and only
    // the first may be removed.
    const std::string dead = "other.txt.tmp-" + std::to_string(ended) + "-0";
    const std::string live = "mine.txt.tmp-" + std::to_string(::getpid()) + "-7";
    // All four files hold the same cut-off text, so the save can tell them apart by name only and
    // not by content.
    for (const std::string& name : {dead, live, std::string("notes.tmp-1-x"), std::string("plan.txt")})
        Dir.Write("levels/" + name, "{\"Fields\":[");
    Editor->ClickSlot(At(0, 0));
    Name("kept");
    Editor->SaveLevel();
    ASSERT_TRUE(Editor->LastResult().Ok) << Editor->LastResult().Message;
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "levels" / dead));
    for (const std::string& name :
         {live, std::string("notes.tmp-1-x"), std::string("plan.txt"), std::string("kept.txt")})
        EXPECT_TRUE(std::filesystem::exists(Dir.Path() / "levels" / name)) << name;
}

// The file puts ball 2 and target 2 on one cell, a floor cell at x 50 and ball 1 at (3, 3) where
// there is no floor. The load still succeeds and reports what it lost through Dropped, in the
// order floor cells, balls, targets.
TEST_F(CreatorTest, ALevelWithABallAndATargetOnOneCellLoadsTheTargetAndSkipsCellsOutsideTheGrid)
{
    std::filesystem::create_directories(Dir.Path() / "levels");
    Dir.Write("levels/odd.txt", R"({"Fields":[{"X":0,"Y":0},{"X":50,"Y":0}],"Players":[{"Id":2,"X":0,"Y":0},)"
                                R"({"Id":1,"X":3,"Y":3}],"PlayerTargets":[{"Id":2,"X":0,"Y":0}]})");
    Name("odd");
    Editor->LoadLevel();
    ASSERT_TRUE(Editor->LastResult().Ok) << Editor->LastResult().Message;
    EXPECT_EQ(Editor->LastResult().Dropped, (Creator::LoadLoss{1, 2, 0}))
        << "the cell at x 50, the ball under the target and the ball off the floor";
    EXPECT_EQ(StateOf(At(0, 0)), (SlotState{true, 0, 2}));
    EXPECT_EQ(StateOf(At(3, 3)), (SlotState{false, 1, 0})) << "a ball off the floor is shown as it is";
    // A new name, because after a load with losses a save over the same name asks first, as the
    // test of the wide level shows.
    Name("odd2");
    Editor->SaveLevel();
    // Ball 1 at (3, 3) is missing from the text although the grid shows it, which is why the load
    // already counted it as dropped.
    EXPECT_EQ(Files::ReadText(FileOf("odd2")),
              R"({"Fields":[{"X":0,"Y":0}],"Players":[],"PlayerTargets":[{"Id":2,"X":0,"Y":0}]})")
        << "only floor cells are written";
}

// Tries four ways to fail: no such file, a file that is not JSON, an empty name and a name that
// leads out of the folder.
TEST_F(CreatorTest, ALoadThatFailsKeepsTheGridAndSaysWhy)
{
    // Gives the grid some content; with an empty grid, a failed load that wiped the slots would go
    // unnoticed.
    Editor->ClickSlot(At(1, 1));
    const auto before = Editor->Snapshot();
    std::filesystem::create_directories(Dir.Path() / "levels");
    Dir.Write("levels/broken.txt", "{not json");
    struct Case
    {
        const char* Name;
        const char* MessagePart;
    };
    for (const Case& c : {Case{"missing", "No level \"missing\""}, Case{"broken", "Cannot load \"broken\""},
                          Case{"", "Type the name"}, Case{"../up", "Cannot load"}})
    {
        SCOPED_TRACE(c.Name);
        Name(c.Name);
        Editor->LoadLevel();
        EXPECT_FALSE(Editor->LastResult().Ok);
        EXPECT_NE(Editor->LastResult().Message.find(c.MessagePart), std::string::npos)
            << Editor->LastResult().Message;
        // Compared after each failure, so a load may not leave a half-filled or cleared grid
        // behind when the file turns out to be bad.
        EXPECT_EQ(Editor->Snapshot(), before);
        Text* message = Named<Text>("Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Content, Editor->LastResult().Message) << "shown on screen";
    }
}

// Names with path separators, wildcards or control characters must be turned down before anything
// reaches the disk.
TEST_F(CreatorTest, RefusedNamesWriteNothingAndSayWhy)
{
    Editor->ClickSlot(At(0, 0));
    for (const char* name : {"../escape", "a/b", "a\\b", "what?", "star*", "/abs", "pipe|", "tab\tname"})
    {
        SCOPED_TRACE(name);
        Name(name);
        // The field may filter what is typed. If it changed the name, the save below would try a
        // different and possibly valid one, which could succeed and create the folder that must
        // not exist.
        if (FindControl<InputField>()->GetText() != name)
            continue; // the input would not even take it
        Editor->SaveLevel();
        EXPECT_FALSE(Editor->LastResult().Ok);
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with these words.
        EXPECT_EQ(Editor->LastResult().Message.rfind("Cannot save", 0), 0u) << Editor->LastResult().Message;
    }
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "levels")) << "no folder, no file";

    // An empty name saves nothing and says nothing.
    Name("");
    // Unlike a load, which answers an empty name with a request to type one, a save with an empty
    // name fails with an empty message.
    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok);
    EXPECT_EQ(Editor->LastResult().Message, "");
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "levels"));
}

// Takes one existing file through the three policies. Before each attempt to replace it the grid
// gains a floor cell, so the new text differs from the file and an unwanted write would show.
TEST_F(CreatorTest, SavingOverAFileAsksOnceRefusesOrReplacesByPolicy)
{
    Name("same");
    Editor->ClickSlot(At(0, 0));
    Editor->SaveLevel();
    ASSERT_TRUE(Editor->LastResult().Ok);
    std::string kept = Files::ReadText(FileOf("same"));

    Editor->Overwrite = Creator::OverwritePolicy::Refuse;
    Editor->ClickSlot(At(1, 0));
    // Two tries, because under Ask the second save in a row counts as consent. Under Refuse,
    // repeating must change nothing.
    for (int i = 0; i < 2; ++i)
    {
        Editor->SaveLevel();
        EXPECT_FALSE(Editor->LastResult().Ok);
        EXPECT_NE(Editor->LastResult().Message.find("--overwrite"), std::string::npos)
            << Editor->LastResult().Message;
    }
    EXPECT_EQ(Files::ReadText(FileOf("same")), kept) << "refused twice, never replaced";

    Editor->Overwrite = Creator::OverwritePolicy::Replace;
    Editor->SaveLevel();
    EXPECT_TRUE(Editor->LastResult().Ok) << "replaced at once";
    EXPECT_NE(Files::ReadText(FileOf("same")), kept);
    // The file has just been replaced, so its new text becomes the baseline for the Ask part.
    kept = Files::ReadText(FileOf("same"));

    Editor->Overwrite = Creator::OverwritePolicy::Ask;
    Editor->ClickSlot(At(2, 0));
    // The first save only raises the question; the second, with the same name and an unchanged
    // grid, confirms it.
    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok);
    EXPECT_NE(Editor->LastResult().Message.find("Save again"), std::string::npos);
    EXPECT_EQ(Files::ReadText(FileOf("same")), kept) << "not replaced yet";
    Editor->SaveLevel();
    EXPECT_TRUE(Editor->LastResult().Ok);
    EXPECT_NE(Files::ReadText(FileOf("same")), kept);

    // An edit between the two saves asks again; a new name does not ask.
    Editor->ClickSlot(At(3, 0));
    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok);
    // The edit withdraws the pending question, since a confirmation covers only the grid it was
    // asked about. The save after it therefore asks again and does not write.
    Editor->ClickSlot(At(4, 0));
    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok);
    // No file has this name yet, so there is nothing to replace and nothing to ask.
    Name("fresh");
    Editor->SaveLevel();
    EXPECT_TRUE(Editor->LastResult().Ok);
}

// Guards against losing the parts of a level that the grid cannot hold: after such a load, saving
// under the same name must ask even though the policy is Replace.
TEST_F(CreatorTest, ALoadThatCutsALevelSaysHowMuchAndASaveOverItAsksEvenWhereSavesReplace)
{
    // 16 columns (X -8..7) on the 12-column grid (X -6..5): the columns -8, -7, 6 and 7 do not fit.
    Data::LevelData wide;
    for (int x = -8; x <= 7; ++x)
        for (int y = 0; y < 2; ++y)
            wide.Fields.emplace_back(x, y);
    // Ball 1 at x -8 and target 1 at x 7 lie in columns that do not fit; ball 2 and target 2 at x
    // 0 do. With four lost columns of two rows each, the loss is 8 floor cells, 1 ball and 1
    // target.
    wide.Players = {{1, -8, 0}, {2, 0, 0}};
    wide.PlayerTargets = {{1, 7, 1}, {2, 0, 1}};
    const std::string original = Creator::LevelSerializer::ToText(wide);
    std::filesystem::create_directories(Dir.Path() / "levels");
    Dir.Write("levels/wide.txt", original);
    Editor->Overwrite = Creator::OverwritePolicy::Replace;
    Name("wide");
    Editor->LoadLevel();
    const auto& loaded = Editor->LastResult();
    EXPECT_EQ(loaded.Dropped, (Creator::LoadLoss{8, 1, 1}));
    EXPECT_NE(loaded.Message.find("8 floor cells, 1 ball and 1 target did not fit the 12x16 grid"),
              std::string::npos)
        << loaded.Message;
    EXPECT_EQ(Named<Text>("Message")->Content, loaded.Message) << "on screen";
    const Json trace = EventsNamed("editor").back();
    EXPECT_EQ(trace["dropped"], (Json{{"fields", 8}, {"balls", 1}, {"targets", 1}}));
    EXPECT_TRUE(trace.contains("warning"));
    // The grid already differs from the file after the cut, yet that does not count as an edit, so
    // leaving now would not ask.
    EXPECT_FALSE(Editor->HasUnsavedChanges()) << "nothing edited yet";

    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok);
    EXPECT_NE(Editor->LastResult().Message.find("Save again"), std::string::npos);
    EXPECT_EQ(Files::ReadText(FileOf("wide")), original) << "the whole level is still there";
    // Saving elsewhere goes through at once and leaves wide.txt whole. It does not settle the
    // question for "wide", which the next saves have to go through again from the start.
    Name("wide-cut");
    Editor->SaveLevel();
    EXPECT_TRUE(Editor->LastResult().Ok) << "another name loses nothing";
    Name("wide");
    Editor->SaveLevel();
    EXPECT_FALSE(Editor->LastResult().Ok) << "the name changed in between: asked again";
    Editor->SaveLevel();
    EXPECT_TRUE(Editor->LastResult().Ok) << "confirmed";
    // Both files were written from the same cut grid, so equal texts show that the confirmed save
    // really replaced the wide level.
    EXPECT_EQ(Files::ReadText(FileOf("wide")), Files::ReadText(FileOf("wide-cut")));

    // A level that fits loads without a warning and clears the mark.
    Editor->LoadLevel();
    EXPECT_EQ(Editor->LastResult().Dropped, Creator::LoadLoss{});
    EXPECT_FALSE(EventsNamed("editor").back().contains("warning"));
}

// Lets a save over an existing file break off part way and checks that the old text, the unsaved
// state and a tidy folder all survive it.
TEST_F(CreatorTest, ASaveThatFailsSaysSoAndKeepsTheOldFile)
{
    Name("full");
    Editor->ClickSlot(At(0, 0));
    Editor->SaveLevel();
    ASSERT_TRUE(Editor->LastResult().Ok);
    const std::string old = Files::ReadText(FileOf("full"));
    for (int x = -6; x <= 5; ++x)
        Editor->ClickSlot(At(x, 3));
    // With the default policy the save could stop at the overwrite question and never reach the
    // write that has to fail.
    Editor->Overwrite = Creator::OverwritePolicy::Replace;
    {
        // A disk with room for a few bytes only: the write of the new text fails part way.
        TestSupport::FileSizeLimit full(16);
        // The limit lives only in this block, so it has ended before the checks below run.
        Editor->SaveLevel();
    }
    EXPECT_FALSE(Editor->LastResult().Ok);
    EXPECT_EQ(Editor->LastResult().Message.rfind("Cannot save \"full\"", 0), 0u)
        << Editor->LastResult().Message;
    EXPECT_EQ(Files::ReadText(FileOf("full")), old);
    EXPECT_TRUE(Editor->HasUnsavedChanges());
    // The folder must hold full.txt alone: a save that fails has to remove the temporary file it
    // was writing.
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path() / "levels"))
        EXPECT_EQ(entry.path().filename(), "full.txt") << "no temporary file left";
}

// Walks the history back and forth. Each click, each clear and each load is one step, however many
// slots it changes, and a save is none.
TEST_F(CreatorTest, UndoAndRedoOfClicksLoadAndClear)
{
    const auto empty = Editor->Snapshot();
    EXPECT_FALSE(Editor->CanUndo());
    Editor->ClickSlot(At(0, 0));
    Colour(2);
    Editor->ClickSlot(At(0, 1));
    const auto two = Editor->Snapshot();
    Name("u");
    Editor->SaveLevel();
    // Were the save a step, the first undo below would take back the save and not the clear.
    EXPECT_EQ(Editor->Snapshot(), two) << "a save changes no slot";
    Editor->ClearLevel();
    EXPECT_EQ(Editor->Snapshot(), empty);

    Editor->Undo();
    EXPECT_EQ(Editor->Snapshot(), two) << "clear undone";
    Editor->Undo();
    EXPECT_EQ(StateOf(At(0, 1)), SlotState{}) << "the ball click undone";
    EXPECT_EQ(StateOf(At(0, 0)), (SlotState{true, 0, 0}));
    Editor->Redo();
    EXPECT_EQ(Editor->Snapshot(), two);

    // The redo above restored the ball click, so two undos remain, one for each click. After them
    // the history is empty, which again shows that the save added no step.
    Editor->Undo();
    Editor->Undo();
    EXPECT_EQ(Editor->Snapshot(), empty);
    EXPECT_FALSE(Editor->CanUndo());
    Editor->Undo(); // nothing left: no change
    EXPECT_EQ(Editor->Snapshot(), empty);

    Editor->LoadLevel();
    EXPECT_EQ(Editor->Snapshot(), two);
    Editor->Undo();
    EXPECT_EQ(Editor->Snapshot(), empty) << "load undone";
    Editor->Redo();
    EXPECT_EQ(Editor->Snapshot(), two) << "load redone";

    // A new edit drops the redo.
    Editor->Undo();
    // The load could be redone up to here. The click starts a new line of history, so the redo
    // that follows must do nothing.
    Editor->ClickSlot(At(5, 5));
    EXPECT_FALSE(Editor->CanRedo());
    Editor->Redo();
    // The click placed ball 2: undo and redo restore slots, not the chosen colour, which is still
    // 2 from before.
    EXPECT_EQ(StateOf(At(5, 5)).PlayerId, 2);
}

// The trace gets one "slot" event for each slot whose state changed, with its whole new state. A
// click that adds floor and ball together is therefore one event, not two.
TEST_F(CreatorTest, EveryChangedSlotGoesToTheTraceOnce)
{
    Colour(4);
    Editor->ClickSlot(At(-1, 3));
    auto slots = EventsNamed("slot");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["x"], -1);
    EXPECT_EQ(slots[0]["y"], 3);
    EXPECT_EQ(slots[0]["field"], true);
    EXPECT_EQ(slots[0]["ball"], 4);
    EXPECT_EQ(slots[0]["target"], 0);
    Colour(0);
    Editor->ClickSlot(At(2, 2));
    // Each of the two clicks gave one event, and this clear gives one for each of the two filled
    // slots, 4 in all; the empty slots stay silent.
    Editor->ClearLevel();
    slots = EventsNamed("slot");
    ASSERT_EQ(slots.size(), 4u) << "one click, then clear of the two slots that held something";
    Editor->ClearLevel();
    EXPECT_EQ(EventsNamed("slot").size(), 4u) << "clearing an empty grid changes no slot";
}

// Drives the whole path of a click, from the pointer through the camera to the slot, where most
// other tests call ClickSlot directly.
TEST_F(CreatorTest, APressOnTheScreenOverASlotClicksIt)
{
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const Location cell : {Location(-6, -8), Location(5, 7), Location(0, 0)})
    {
        // Cell (X, Y) lies at world (X, 0, Y): the grid is flat on the ground and the cell's Y is
        // the world's z.
        const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(cell.X, 0.0f, cell.Y));
        // Screen y counts upwards from the bottom edge, so a larger value means higher on the
        // screen, above the controls.
        ASSERT_GT(screen.y, 700.0f) << "above the controls";
        ASSERT_LT(screen.y, 1920.0f);
        Click({screen.x, screen.y});
        EXPECT_TRUE(At(cell.X, cell.Y).FieldExist) << cell.X << "," << cell.Y;
    }
}

namespace
{
// Without a host (the desktop) and with one (the web page, a row of controls more).
struct EditorLayoutTest : CreatorTest, ::testing::WithParamInterface<bool>
{
};
} // namespace

// For each window size, measures the controls and the four outer corners of the grid on screen,
// checks that nothing overlaps or leaves the window and that the grid uses the room it has, then
// clicks two corner cells.
TEST_P(EditorLayoutTest, TheGridAndTheControlsFitPortraitAndLandscapeWindowsAndFollowEveryResize)
{
    // The rebuild loads a new scene, so it has to come before the camera is looked up below; a
    // camera taken earlier would belong to the scene that was replaced.
    if (GetParam())
        Rebuild([](Scenes::EditorSetup& setup)
                { setup.Host = std::make_shared<TestSupport::FakeEditorHost>(); });
    // One runtime resized in turn, as a window is: each layout is made from the one before.
    // Wider than 16:9 (1920 x 800, 21:9, 32:9) and taller (a phone of 9:21) too.
    // Phones upright and sideways (390 x 844) too.
    const glm::ivec2 sizes[] = {{540, 960},   {1280, 720},  {1920, 1080}, {1920, 800},
                                {2560, 1080}, {3840, 1080}, {1024, 768},  {768, 1024},
                                {720, 1680},  {1080, 1920}, {390, 844},   {844, 390}};
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const glm::ivec2 size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        Rt.Input().SetScreenSize(size.x, size.y);
        // Two frames pass after the resize before anything is measured, which gives controls and
        // camera time to follow the new size.
        Rt.Step(1.0 / 60);
        Rt.Step(1.0 / 60);
        const glm::vec2 screen(size);
        const bool landscape = size.x > size.y;

        // The controls: the panel's own and the title lines, each whole on the screen and clear of its
        // edges, none over another.
        RectTransform* panel = Named<RectTransform>("Controls");
        ASSERT_NE(panel, nullptr);
        std::vector<TestSupport::NamedRect> controls;
        for (const Transform* child : panel->GetTransform().Children())
            if (auto* rect = child->Object().GetComponent<RectTransform>())
                controls.emplace_back(child->Object().Name(), rect->ScreenRect());
        // These two lines are not among the panel's children, so they are added by name.
        for (const char* line : {"Title", "Folder"})
            controls.emplace_back(line, Named<RectTransform>(line)->ScreenRect());
        // The margin is one hundredth of the shorter side, for example 5.4 pixels in a window of
        // 540 x 960.
        TestSupport::ExpectInsideAndApart(controls, {glm::vec2(0.0f), screen},
                                          0.01f * std::min(screen.x, screen.y));

        // The grid: its outer edges on the screen and clear of every control and of the panel.
        const UiRect panelRect = panel->ScreenRect();
        // The minimum starts at the far corner of the screen and the maximum at zero, so the first
        // corner measured on the screen replaces both.
        glm::vec2 gridMin(screen), gridMax(0.0f);
        for (const glm::vec2 corner :
             {glm::vec2(-6.5f, -8.5f), glm::vec2(5.5f, -8.5f), glm::vec2(-6.5f, 7.5f), glm::vec2(5.5f, 7.5f)})
        {
            // The corners lie half a cell beyond the outer cell centres: columns -6 to 5 span -6.5
            // to 5.5, and rows -8 to 7 span -8.5 to 7.5.
            const glm::vec3 p = camera->WorldToScreenPoint({corner.x, 0.0f, corner.y});
            const glm::vec2 at(p.x, p.y);
            gridMin = glm::min(gridMin, at);
            gridMax = glm::max(gridMax, at);
            EXPECT_TRUE(at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y)
                << "corner " << corner.x << "," << corner.y << " off the screen at " << at.x << "," << at.y;
            EXPECT_FALSE(panelRect.Contains(at))
                << "corner " << corner.x << "," << corner.y << " under the panel";
            for (const auto& [name, r] : controls)
                EXPECT_FALSE(r.Contains(at)) << "corner " << corner.x << "," << corner.y << " under " << name;
        }
        // ... and as large as the room beside (landscape) or above (portrait) the panel allows one way.
        const glm::vec2 room =
            landscape
                ? glm::vec2(panelRect.Min.x, screen.y)
                : glm::vec2(screen.x, Named<RectTransform>("Folder")->ScreenRect().Min.y - panelRect.Max.y);
        // The grid keeps its shape of 12 by 16, so in general it can fill the room along one axis
        // only. That is why the larger of the two shares has to pass 0.85 and not both.
        const glm::vec2 share = (gridMax - gridMin) / room;
        EXPECT_GT(std::max(share.x, share.y), 0.85f) << share.x << " x " << share.y << " of the room";

        // A click on a corner cell reaches its slot.
        for (const Location cell : {Location(-6, -8), Location(5, 7)})
        {
            // The grid is kept from one size to the next and a click without a colour flips the
            // floor, so the expected result alternates. Comparing with the state before the click
            // works for each size.
            const bool before = At(cell.X, cell.Y).FieldExist;
            const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(cell.X, 0.0f, cell.Y));
            Click({p.x, p.y});
            EXPECT_NE(At(cell.X, cell.Y).FieldExist, before) << cell.X << "," << cell.Y;
        }
    }
}

// Runs the layout test once without a host and once with one, and gives the two runs readable
// names instead of numbers.
INSTANTIATE_TEST_SUITE_P(Hosts, EditorLayoutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAHost" : "WithoutAHost"; });

namespace
{
// The editor in the game's own build list, with the solver as the runtime's analyser.
struct EditorPlayTest : ::testing::Test
{
    // Members are destroyed in reverse order: the sink goes first, then the events it writes to,
    // then the runtime, and the folder last, after whatever might still use it.
    TestSupport::TempDir Dir{"editor-play"};
    Runtime Rt;
    std::vector<Json> Events;
    Trace::ScopedSink Sink{[this](const Json& r) { Events.push_back(r); }};

    EditorPlayTest()
    {
        Log::SetStderr(false);
        Scenes::GameSetup setup;
        // Here levels lie directly in the temporary folder, not in a "levels" folder below it as
        // in CreatorTest.
        setup.Editor.LevelFolder = Dir.Path();
        Rt.Input().SetScreenSize(1080, 1920);
        Rt.Scenes().SetBuildList(Scenes::BuildList(setup));
        // The analyser is set before the editor scene loads, so it is in place from the scene's
        // first frame.
        Gameplay::LevelAnalysisService::Of(Rt).SetAnalyzer(std::make_shared<Solver::LevelAnalyzer>());
        Rt.Scenes().LoadSceneNow(Scenes::EditorSceneIndex);
        Rt.Step(1.0 / 60);
    }
    ~EditorPlayTest() override { Log::SetStderr(true); }
    // Looked up on each call, since playing leaves the scene and a pointer kept from before could
    // outlive its object. Call it only while the editor scene is active, because the result is
    // used without a null check.
    Creator::Creator& Editor() { return *Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::Creator>(); }
    Creator::EditorVerdict& Verdict()
    {
        return *Rt.Scenes().ActiveScene()->FindObjectOfType<Creator::EditorVerdict>();
    }
    // Sets colour and mode on each call, so no click depends on the one before, then clicks the
    // slot directly. The cell must lie inside the grid: GetSlot gives null outside it, and that is
    // dereferenced here.
    void Click(int x, int y, float colour, bool target)
    {
        Rt.Scenes().ActiveScene()->FindObjectOfType<Slider>()->OnValueChanged.Invoke(colour);
        Rt.Scenes().ActiveScene()->FindObjectOfType<Toggle>()->SetIsOn(target);
        Editor().ClickSlot(*Editor().GetSlot(Location(x, y)));
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Rt.Step(1.0 / 60);
    }
};
} // namespace

// Uses a row of three cells, with ball 1 at (0, 0), floor at (1, 0) and target 1 at (2, 0), which
// one slide to the right solves.
TEST_F(EditorPlayTest, TheVerdictLineFollowsEveryEditAndTheHintNamesTheFirstSlide)
{
    EXPECT_EQ(Verdict().Line(), "Place balls and their targets");
    Click(0, 0, 1, false); // ball 1
    Click(1, 0, 0, false); // floor
    Click(2, 0, 1, true);  // target 1
    EXPECT_EQ(Verdict().Line(), "Solvable in 1 move \u00b7 0 dead-end states");
    // No colour on a floor cell removes it, which leaves a gap between ball and target. The same
    // click further down puts the floor back.
    Click(1, 0, 0, false); // the floor between goes
    EXPECT_EQ(Verdict().Line(), "Not solvable");
    Click(1, 0, 0, false);
    Click(0, 1, 0, false); // a side cell the ball can be lost into
    // The second click takes away the cell the first one added, so the hint is asked for on the
    // same three-cell row.
    Click(0, 1, 0, false);
    Verdict().ShowHint();
    // The loop keeps the last hint event. The pointer goes into Events, so nothing may be traced
    // between finding it and reading it.
    const Json* hint = nullptr;
    for (const auto& r : Events)
        if (r["ev"] == "hint")
            hint = &r;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ((*hint)["x"], 0);
    EXPECT_EQ((*hint)["y"], 0);
    EXPECT_EQ((*hint)["dir"], "Right");
}

// Goes from the editor into the game and back, then checks that the slots, the level's name and
// the undo history survived the change of scene.
TEST_F(EditorPlayTest, PlayPlaysTheGridInMainAndEscapeComesBackWithTheGridUnchanged)
{
    Click(-1, 0, 2, false);
    Click(0, 0, 0, false);
    Click(1, 0, 2, true);
    Rt.Scenes().ActiveScene()->FindObjectOfType<InputField>()->SetText("trial");
    const auto grid = Editor().Snapshot();
    Editor().Play();
    // Play does not have to switch scenes at once; the active scene is looked at only after a few
    // frames.
    Frames(3);
    ASSERT_EQ(Rt.Scenes().ActiveScene()->Name(), "Main");
    auto* map = Rt.Scenes().ActiveScene()->FindObjectOfType<Gameplay::MapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Fields.size(), 3u);
    EXPECT_NE(Gameplay::MapController::GetField(Location(-1, 0)), nullptr);

    Rt.Input().SetKey(Key::Escape, true);
    Frames(1);
    Rt.Input().SetKey(Key::Escape, false);
    Frames(2);
    ASSERT_EQ(Rt.Scenes().ActiveScene()->Name(), "Editor");
    EXPECT_EQ(Editor().Snapshot(), grid);
    EXPECT_EQ(Editor().LevelName(), "trial");
    EXPECT_TRUE(Editor().CanUndo()) << "the history came back too";
    // Typing the name made no step in the history, so this undo takes back the last click, the one
    // that put the target on (1, 0).
    Editor().Undo();
    EXPECT_EQ(Editor().GetSlot(Location(1, 0))->TargetPlayerId, 0);
}

TEST_F(EditorPlayTest, AWinInPlayGoesBackToTheEditorWithoutAPackOrTheProgressOfThePlayer)
{
    // Values are stored beforehand so that a change made by the trial game would show against
    // them.
    Rt.Prefs().SetInt("LastLevelPlayed", 5);
    Rt.Prefs().SetInt("AUDIO_STATUS", 1);
    Click(-1, 0, 2, false);
    Click(0, 0, 0, false);
    Click(1, 0, 2, true);
    const auto grid = Editor().Snapshot();
    Editor().Play();
    Frames(3);
    ASSERT_EQ(Rt.Scenes().ActiveScene()->Name(), "Main");
    // Changed while the trial runs, so returning to the editor may not simply put back the
    // settings as they were before: that would bring the 1 back.
    Rt.Prefs().SetInt("AUDIO_STATUS", 0); // the sound switched off during the play stays off
    // The ball slides from (-1, 0) over the floor to its target at (1, 0), so this single move
    // wins.
    Gameplay::PlayerController::Instance()->MoveCurrentPlayer(EDirection::Right);
    // At 60 frames a second this is a second and a half, time for the slide and the win to finish.
    Frames(90);
    ASSERT_TRUE(Gameplay::PlayerController::Instance()->GameRestartReady()) << "won";
    for (const auto& o : Rt.Scenes().ActiveScene()->Objects())
    {
        const Text* text = o->GetComponent<Text>();
        // Looks only at texts that are really shown; hidden ones may hold anything.
        if (text && o->ActiveInHierarchy())
        {
            EXPECT_EQ(text->Content.find("levels solved"), std::string::npos) << text->Content;
        }
    }
    Rt.Input().SetKey(Key::Space, true);
    Frames(1);
    Rt.Input().SetKey(Key::Space, false);
    Frames(2);
    ASSERT_EQ(Rt.Scenes().ActiveScene()->Name(), "Editor") << "the touch after the win goes back";
    EXPECT_EQ(Editor().Snapshot(), grid);
    EXPECT_EQ(Rt.Prefs().GetInt("LastLevelPlayed"), 5) << "the player's progress never moved";
    EXPECT_EQ(Rt.Prefs().GetInt("AUDIO_STATUS"), 0);
}

// A grid with floor alone has nothing to play, so Play must fail with a result and stay in the
// editor.
TEST_F(EditorPlayTest, PlayRefusesAGridWithoutBallsOrTargets)
{
    Click(0, 0, 0, false);
    Editor().Play();
    Frames(2);
    EXPECT_EQ(Rt.Scenes().ActiveScene()->Name(), "Editor");
    EXPECT_FALSE(Editor().LastResult().Ok);
}

TEST_F(CreatorTest, TheKeyboardShortcuts)
{
    // Presses the held keys before the main key and lets go of all of them before the second
    // frame, so the next chord starts as a fresh press.
    auto chord = [this](std::initializer_list<Key> held, Key key)
    {
        for (Key k : held)
            Rt.Input().SetKey(k, true);
        Rt.Input().SetKey(key, true);
        Rt.Step(1.0 / 60);
        Rt.Input().SetKey(key, false);
        for (Key k : held)
            Rt.Input().SetKey(k, false);
        Rt.Step(1.0 / 60);
    };
    Editor->ClickSlot(At(0, 0));
    Name("keys");
    chord({Key::LeftControl}, Key::S);
    EXPECT_TRUE(std::filesystem::exists(FileOf("keys")));
    chord({}, Key::Z); // without Ctrl nothing happens
    EXPECT_TRUE(At(0, 0).FieldExist);
    chord({Key::RightControl}, Key::Z);
    EXPECT_FALSE(At(0, 0).FieldExist);
    chord({Key::LeftControl, Key::LeftShift}, Key::Z);
    EXPECT_TRUE(At(0, 0).FieldExist);
    chord({Key::LeftControl}, Key::Z);
    chord({Key::LeftControl}, Key::Y);
    EXPECT_TRUE(At(0, 0).FieldExist);
    Editor->ClearLevel();
    // The name field still holds "keys", so this loads the file that the first shortcut saved.
    chord({Key::LeftControl}, Key::O);
    EXPECT_TRUE(At(0, 0).FieldExist) << "loaded back";

    // Escape ends typing first, and closes the editor after.
    InputField* name = FindControl<InputField>();
    name->ActivateInputField();
    chord({}, Key::Escape);
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(QuitRequest::Of(Rt).Requested());
    // The grid has just been loaded and not edited, so Escape closes at once; with unsaved changes
    // it would first ask.
    chord({}, Key::Escape);
    EXPECT_TRUE(QuitRequest::Of(Rt).Requested());
}

// The question before leaving is tied to the grid as it was: any edit after it withdraws it, just
// as with the question before overwriting.
TEST_F(CreatorTest, EscapeWithUnsavedChangesAsksOnceAndAnEditAsksAgain)
{
    auto escape = [this]
    {
        Rt.Input().SetKey(Key::Escape, true);
        Rt.Step(1.0 / 60);
        Rt.Input().SetKey(Key::Escape, false);
        Rt.Step(1.0 / 60);
        // Tells whether a quit has been requested so far, not just by this key press, so the calls
        // expected to give false must come before the one that leaves.
        return QuitRequest::Of(Rt).Requested();
    };
    Editor->ClickSlot(At(0, 0));
    EXPECT_FALSE(escape());
    EXPECT_EQ(Named<Text>("Message")->Content, "Unsaved changes: Escape again to leave");
    EXPECT_EQ(EventsNamed("editor").back()["action"], "leave");
    Editor->ClickSlot(At(1, 0));
    EXPECT_FALSE(escape()) << "an edit after the question asks again";
    Name("kept");
    Editor->SaveLevel();
    ASSERT_TRUE(Editor->LastResult().Ok);
    // An edit and its undo lead back to the saved state. Unsaved changes must therefore be judged
    // against what was saved; a mark set by any edit and cleared only by a save would fail here.
    Editor->ClickSlot(At(2, 0));
    Editor->Undo();
    EXPECT_FALSE(Editor->HasUnsavedChanges()) << "back to what was saved";
    EXPECT_TRUE(escape()) << "saved: leaves at once";
}
