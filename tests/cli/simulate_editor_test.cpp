// glidepot-cli simulate --editor: a script lays out a level by its slots, saves, clears, undoes, loads,
// and the trace tells each slot change and each save, load and clear; bad editor lines stop the run.
#include "app/cli/simulate.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
// Err and Code describe the latest Run only, while files saved under Temp last for the whole test.
struct SimulateEditorTest : ::testing::Test
{
    TestSupport::TempDir Temp{"simulate-editor"};
    std::string Err;
    int Code = -1;

    // Plays one script in editor mode and returns just the slot and editor records, in trace
    // order. The exit code is left for the caller to check, since some scripts are meant to fail.
    std::vector<Engine::Json> Run(const std::string& script)
    {
        const std::string file = Temp.Write("script.txt", script);
        std::ostringstream out, err;
        Code = Cli::Simulate({"--editor", "--levels-dir", (Temp / "levels").string(), "--script", file}, out,
                             err);
        Err = err.str();
        std::vector<Engine::Json> events;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
        {
            auto e = Engine::Json::parse(line);
            if (e["ev"] == "slot" || e["ev"] == "editor")
                events.push_back(std::move(e));
        }
        return events;
    }
};
} // namespace

TEST_F(SimulateEditorTest, AScriptedRoundTrip)
{
    // Lines that share a time run in the order written, so the colour is set before the slot
    // beside it. Colour 1.9 ends as ball 1, and with target on the next slot gets target 1. The
    // name loses its trailing spaces but keeps the inner one.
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
    // Read after the whole script: clearing, undoing and redoing change the grid only, so the file
    // still holds what was saved at 0.4.
    EXPECT_EQ(Engine::Files::ReadText(file),
              R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],"Players":[{"Id":1,"X":0,"Y":0}],)"
              R"("PlayerTargets":[{"Id":1,"X":1,"Y":0}]})");

    // Each record is flattened to one string, such as "slot 0 0 true 1 0" for x, y, field, ball
    // and target, so the whole sequence can be compared at once.
    std::vector<std::string> seen;
    for (const auto& e : events)
        seen.push_back(e["ev"] == "slot"
                           ? "slot " + e["x"].dump() + " " + e["y"].dump() + " " + e["field"].dump() + " " +
                                 e["ball"].dump() + " " + e["target"].dump()
                           : "editor " + e["action"].get<std::string>() + " " + e["name"].get<std::string>() +
                                 " " + e["ok"].dump());
    // Clear and load report their slots first and their own line last. Undo and redo show up only
    // as slot changes, with no editor line. Since redo empties the grid again, load has to report
    // all three slots.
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
    // A save or load that fails is a result within the trace, not an error of the script, so the
    // run still ends with 0.
    ASSERT_EQ(Code, 0) << Err;
    // One slot, one save and one load. The failed load adds no slot record, which is how the test
    // sees that the grid was left alone.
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
    // The cases cover too few arguments, a fraction where a cell is needed, text where a number is
    // needed, a word that is neither on nor off, and one argument too many. Unlike colour, which
    // accepts 1.9, slot refuses 1.5.
    for (const Case& c : {Case{"0 slot 1", "slot takes 2 arguments"}, Case{"0 slot 1.5 2", "whole cell"},
                          Case{"0 colour x", "'x' is not a number"}, Case{"0 target maybe", "on or off"},
                          Case{"0 save now", "save takes 0 arguments"}})
    {
        SCOPED_TRACE(c.Line);
        // The returned records are not needed; Run leaves the exit code and the error text in Code
        // and Err.
        Run(std::string(c.Line) + "\n");
        EXPECT_EQ(Code, 2);
        EXPECT_NE(Err.find(c.Reason), std::string::npos) << Err;
    }
}

TEST_F(SimulateEditorTest, EditorCommandsAreUnknownOutsideTheEditor)
{
    // Calls Simulate directly because Run passes --editor each time. The same "save" line that
    // works there must be refused as unknown here.
    const std::string file = Temp.Write("play.txt", "0 save\n");
    std::ostringstream out, err;
    EXPECT_EQ(Cli::Simulate({"--script", file}, out, err), 2);
    EXPECT_NE(err.str().find("unknown command 'save'"), std::string::npos) << err.str();
}
