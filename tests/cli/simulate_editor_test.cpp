// glidepot-cli simulate --editor: a script lays out a level by its slots, saves, clears, undoes, loads,
// and the trace tells each slot change and each save, load and clear; bad editor lines stop the run.
#include "app/cli/simulate.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
// Feeds small scripts to Cli::Simulate in editor mode and checks the trace, the exit code and the
// level files. RunWith writes the script, runs it and parses the output as one JSON object per
// line, keeping only slot and editor events; Run adds a levels folder inside the temporary
// directory. Code and Err describe the latest run only, so tests check Code before they index the
// returned events. SourceTreeTest builds on the same helpers but also changes the working
// directory and the environment.
struct SimulateEditorTest : ::testing::Test
{
    TestSupport::TempDir Temp{"simulate-editor"};
    std::string Err;
    // Starts at a value that is neither 0 nor 2, the codes the tests expect, so it cannot be
    // mistaken for the result of a run.
    int Code = -1;

    std::vector<Engine::Json> Run(const std::string& script)
    {
        return RunWith(script, {"--levels-dir", (Temp / "levels").string()});
    }
    std::vector<Engine::Json> RunWith(const std::string& script, std::vector<std::string> options)
    {
        const std::string file = Temp.Write("script.txt", script);
        std::ostringstream out, err;
        std::vector<std::string> args{"--editor", "--script", file};
        args.insert(args.end(), options.begin(), options.end());
        // Simulate is called directly, so the arguments carry no command name in front, unlike
        // those given to Cli::Run.
        Code = Cli::Simulate(args, out, err);
        Err = err.str();
        std::vector<Engine::Json> events;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
        {
            auto e = Engine::Json::parse(line);
            // Other trace events are dropped here, so the sizes and indices in the tests count
            // editor activity alone.
            if (e["ev"] == "slot" || e["ev"] == "editor")
                events.push_back(std::move(e));
        }
        return events;
    }
};
} // namespace

TEST_F(SimulateEditorTest, AScriptedRoundTrip)
{
    // The colour 1.9 gives the ball Id 1, so the fraction is cut off, not rounded. Turning target
    // on makes the next slot place a target, with the same Id, instead of a ball. The two spaces
    // after the name are dropped, while the one inside it stays in the file name.
    const auto events = Run("0 slot -1 0\n"
                            "0.1 colour 1.9\n"
                            "0.1 slot 0 0\n"
                            "0.2 target on\n"
                            "0.2 slot 1 0\n"
                            "0.3 name two cells  \n"
                            "0.4 save\n"
                            "0.5 clear\n"
                            "0.6 undo\n"
                            "0.6 redo\n"
                            "0.7 load\n");
    ASSERT_EQ(Code, 0) << Err;
    const std::string file = (Temp / "levels" / "two cells.txt").string();
    EXPECT_EQ(Engine::Files::ReadText(file),
              R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],"Players":[{"Id":1,"X":0,"Y":0}],)"
              R"("PlayerTargets":[{"Id":1,"X":1,"Y":0}]})");

    // Each event becomes one line, either "slot x y field ball target" or "editor action name ok",
    // so a single comparison checks both content and order.
    std::vector<std::string> seen;
    for (const auto& e : events)
        seen.push_back(e["ev"] == "slot"
                           ? "slot " + e["x"].dump() + " " + e["y"].dump() + " " + e["field"].dump() + " " +
                                 e["ball"].dump() + " " + e["target"].dump()
                           : "editor " + e["action"].get<std::string>() + " " + e["name"].get<std::string>() +
                                 " " + e["ok"].dump());
    // Slot changes come before the editor line of the clear or load that caused them. Undo and
    // redo show up only as slot changes, with no editor line of their own. The load finds the grid
    // emptied by the redo, so all three cells are reported again.
    const std::vector<std::string> expected = {
        "slot -1 0 true 0 0",         "slot 0 0 true 1 0",           "slot 1 0 true 0 1",
        "editor save two cells true", "slot -1 0 false 0 0",         "slot 0 0 false 0 0",
        "slot 1 0 false 0 0",         "editor clear two cells true", "slot -1 0 true 0 0",
        "slot 0 0 true 1 0",          "slot 1 0 true 0 1",                                 // undo
        "slot -1 0 false 0 0",        "slot 0 0 false 0 0",          "slot 1 0 false 0 0", // redo
        "slot -1 0 true 0 0",         "slot 0 0 true 1 0",           "slot 1 0 true 0 1",  // load
        "editor load two cells true",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SimulateEditorTest, NameAloneIsTheEmptyNameAndAMissingLevelKeepsTheGrid)
{
    const auto events = Run("0 slot 2 2\n0.1 name\n0.1 save\n0.2 name gone\n0.2 load\n");
    ASSERT_EQ(Code, 0) << Err;
    // One slot, one save and one load: the failed load adds no slot events, which shows the grid
    // was kept. Code is still 0, because a refused save or load is reported in the trace and does
    // not end the script.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["action"], "save");
    EXPECT_EQ(events[1]["name"], "");
    EXPECT_EQ(events[1]["ok"], false);
    EXPECT_EQ(events[2]["action"], "load");
    EXPECT_EQ(events[2]["ok"], false);
    EXPECT_NE(events[2]["message"].get<std::string>().find("No level \"gone\""), std::string::npos);
}

TEST_F(SimulateEditorTest, BadEditorLinesStopTheRun)
{
    struct Case
    {
        const char* Line;
        const char* Reason;
    };
    // Unlike a colour, a cell coordinate with a fraction is refused.
    for (const Case& c : {Case{"0 slot 1", "slot takes 2 arguments"}, Case{"0 slot 1.5 2", "whole cell"},
                          Case{"0 colour x", "'x' is not a number"}, Case{"0 target maybe", "on or off"},
                          Case{"0 save now", "save takes 0 arguments"}})
    {
        SCOPED_TRACE(c.Line);
        Run(std::string(c.Line) + "\n");
        EXPECT_EQ(Code, 2);
        EXPECT_NE(Err.find(c.Reason), std::string::npos) << Err;
    }
}

TEST_F(SimulateEditorTest, EditorCommandsAreUnknownOutsideTheEditor)
{
    // The same line is valid with --editor; here it is the missing option that makes the command
    // unknown.
    const std::string file = Temp.Write("play.txt", "0 save\n");
    std::ostringstream out, err;
    EXPECT_EQ(Cli::Simulate({"--script", file}, out, err), 2);
    EXPECT_NE(err.str().find("unknown command 'save'"), std::string::npos) << err.str();
}

namespace
{
// A source tree as the editor recognises one, with a shipped level 5, as the working directory, and a
// user data folder of its own; both are put back after.
struct SourceTreeTest : SimulateEditorTest
{
    std::filesystem::path Tree = Temp / "tree";
    std::filesystem::path Data = Temp / "data";
    // Read while the members are initialised, before the constructor body moves the process into
    // Tree.
    std::filesystem::path OldCwd = std::filesystem::current_path();
    // An unset variable becomes an empty string, since a std::string cannot be built from a null
    // pointer; the destructor takes empty to mean unset.
    std::string OldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string Shipped = R"({"Fields":[{"X":0,"Y":0},{"X":1,"Y":0}],"Players":[{"Id":1,"X":0,"Y":0}],)"
                                R"("PlayerTargets":[{"Id":1,"X":1,"Y":0}]})";

    SourceTreeTest()
    {
        std::filesystem::create_directories(Tree / "assets" / "levels");
        std::filesystem::create_directories(Tree / "game");
        Temp.Write("tree/CMakeLists.txt", "project(glidepot)\n");
        Temp.Write("tree/assets/levels/list.txt", "level05\n");
        Temp.Write("tree/assets/levels/level05.txt", Shipped);
        // From here on relative paths such as "assets/levels" resolve inside Tree.
        std::filesystem::current_path(Tree);
        ::setenv("XDG_DATA_HOME", Data.c_str(), 1);
    }
    ~SourceTreeTest() override
    {
        // This runs before the base class destroys Temp, so the process is no longer standing
        // inside the temporary folder by then.
        std::filesystem::current_path(OldCwd);
        if (OldXdg.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", OldXdg.c_str(), 1);
    }
    std::string ShippedNow() const
    {
        return Engine::Files::ReadText(Tree / "assets" / "levels" / "level05.txt");
    }
};
} // namespace

TEST_F(SourceTreeTest, WithoutALevelsFolderAScriptSavesInTheUserDataFolderNeverInTheTree)
{
    // With no --levels-dir the user data folder decides where the save goes. The name matches the
    // shipped level on purpose, so a save into the tree would change that file.
    const auto events = RunWith("0 slot 0 0\n0.1 name level05\n0.2 save\n", {});
    ASSERT_EQ(Code, 0) << Err;
    EXPECT_EQ(ShippedNow(), Shipped);
    EXPECT_EQ(Engine::Files::ReadText(Data / "glidepot" / "levels" / "level05.txt"),
              R"({"Fields":[{"X":0,"Y":0}],"Players":[],"PlayerTargets":[]})");
}

TEST_F(SourceTreeTest, TheTreesPackTakesItsFolderGivenAndAReplacementTakesOverwrite)
{
    const std::string script = "0 slot 0 0\n0.1 name level05\n0.2 save\n";
    auto events = RunWith(script, {"--levels-dir", "assets/levels"});
    ASSERT_EQ(Code, 0) << Err;
    ASSERT_EQ(events.back()["action"], "save");
    // The refusal shows in the event's ok and message, while the exit code stays 0.
    EXPECT_EQ(events.back()["ok"], false);
    EXPECT_NE(events.back()["message"].get<std::string>().find("--overwrite"), std::string::npos);
    EXPECT_EQ(ShippedNow(), Shipped) << "an existing level is not replaced without --overwrite";

    events = RunWith(script, {"--levels-dir", "assets/levels", "--overwrite"});
    ASSERT_EQ(Code, 0) << Err;
    EXPECT_EQ(events.back()["ok"], true);
    EXPECT_EQ(ShippedNow(), R"({"Fields":[{"X":0,"Y":0}],"Players":[],"PlayerTargets":[]})");
}

TEST_F(SimulateEditorTest, ALoadThatCutsALevelWarnsAndTheSaveOverItWaitsForASecondSave)
{
    // 16 columns by 10 rows (X -8..7, Y -5..4): the grid's 12 columns keep X -6..5.
    std::string fields;
    // Gives 16 x 10 = 160 cells, with a comma before each one but the first.
    for (int x = -8; x <= 7; ++x)
        for (int y = -5; y <= 4; ++y)
            fields += std::string(fields.empty() ? "" : ",") + "{\"X\":" + std::to_string(x) +
                      ",\"Y\":" + std::to_string(y) + "}";
    const std::string original =
        "{\"Fields\":[" + fields +
        "],\"Players\":[{\"Id\":1,\"X\":-8,\"Y\":0}],\"PlayerTargets\":[{\"Id\":1,\"X\":0,\"Y\":0}]}";
    std::filesystem::create_directories(Temp / "levels");
    const std::string file = Temp.Write("levels/big.txt", original);
    const std::string script = "0 name big\n0.1 load\n0.2 save\n";
    // --overwrite is given already, so the refused save below comes from the cut level and not
    // from the file's existence.
    auto events = RunWith(script, {"--levels-dir", (Temp / "levels").string(), "--overwrite"});
    ASSERT_EQ(Code, 0) << Err;
    // Points into events, so it must not be used after events is assigned again further down.
    const Engine::Json* load = nullptr;
    for (const auto& e : events)
        if (e["ev"] == "editor" && e["action"] == "load")
            load = &e;
    ASSERT_NE(load, nullptr);
    // Columns -8, -7, 6 and 7 fall outside, and 4 columns x 10 rows = 40 cells. The ball at X -8
    // goes with them, while the target at X 0 stays.
    EXPECT_EQ((*load)["dropped"], (Engine::Json{{"fields", 40}, {"balls", 1}, {"targets", 0}}));
    EXPECT_NE((*load)["warning"].get<std::string>().find("40 floor cells and 1 ball"), std::string::npos);
    EXPECT_EQ(events.back()["ok"], false) << "the first save over the cut level asks";
    EXPECT_EQ(Engine::Files::ReadText(file), original);

    // A new run starts with nothing confirmed, so the script loads again and needs both saves
    // itself.
    events = RunWith("0 name big\n0.1 load\n0.2 save\n0.3 save\n",
                     {"--levels-dir", (Temp / "levels").string(), "--overwrite"});
    EXPECT_EQ(events.back()["ok"], true) << "confirmed by a second save";
    EXPECT_NE(Engine::Files::ReadText(file), original);
}
