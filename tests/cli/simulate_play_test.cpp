// glidepot-cli simulate as a player uses it: scripts of swipes, keys and touches play levels from the first
// slide to the win and on into the next level, on the shipped pack and on level files, and the trace says
// what happened and when.
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/common/e_direction.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/search.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::Json;

namespace
{
// Level, script and prefs paths go through the shell as well as the plain options. Between single
// quotes a space, a dollar sign or a # stays an ordinary character, and a quote inside is closed
// around, escaped and opened again.
std::string Quoted(const std::string& arg)
{
    std::string q = "'";
    for (const char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// One finished run with its trace already parsed. Tests ask for the records of one kind through
// Of, or for one field of them through Strings, and compare whole lists, so a surplus or missing
// event fails as well as a wrong one.
struct SimRun
{
    int Code = -1;
    // In the order the program printed them, which the list comparisons rely on.
    std::vector<Json> Trace;
    std::string Err;

    // Keeps the order of the trace and returns copies. An event that did not occur gives an empty
    // list, so check the size before indexing into it.
    std::vector<Json> Of(const std::string& ev) const
    {
        std::vector<Json> out;
        for (const Json& r : Trace)
            if (r.at("ev") == ev)
                out.push_back(r);
        return out;
    }
    // Turns one field into text so that a list can be compared in one expression. A string is
    // taken without its JSON quotes and anything else as JSON text: "Forward" gives Forward, the
    // number 3 gives 3 and null gives null. The text therefore does not tell the string "3" from
    // the number 3.
    std::vector<std::string> Strings(const std::string& ev, const char* key) const
    {
        std::vector<std::string> out;
        for (const Json& r : Of(ev))
            out.push_back(r.at(key).is_string() ? r.at(key).get<std::string>() : r.at(key).dump());
        return out;
    }
};

// The folder lasts for one test, so a test can run the program twice on the same prefs file, as
// the progress test does, without leaving anything for the next test.
struct SimulatePlayTest : ::testing::Test
{
    TestSupport::TempDir Temp{"simulate-play"};
    // Bound to Temp, which therefore has to stay declared above it.
    const fs::path& Dir = Temp.Path();

    std::string Write(const std::string& name, const std::string& text) const
    {
        return Temp.Write(name, text);
    }

    // Waits for the program to end, then reads its output line by line as JSON records. Simulated
    // time need not match real time, so tests take times from the records and never measure them.
    SimRun Simulate(const std::vector<std::string>& args) const
    {
        std::string command = Quoted(GLIDEPOT_CLI) + " simulate";
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        // The next call overwrites both files; a test that needs an earlier run keeps its SimRun,
        // which holds everything already read.
        const fs::path out = Dir / "stdout", err = Dir / "stderr";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        SimRun r;
        // Stays at -1 unless the process exited normally, so a run ended by a signal fails the
        // check for 0 that follows each call.
        r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Err = Engine::Files::ReadText(err);
        std::istringstream lines(Engine::Files::ReadText(out));
        for (std::string line; std::getline(lines, line);)
        {
            // With false as the last argument a bad line gives a discarded value instead of an
            // exception. The test can then show the line and go on with the rest of the trace.
            Json record = Json::parse(line, nullptr, false);
            EXPECT_FALSE(record.is_discarded()) << "not a JSON line: " << line;
            if (record.is_discarded())
                continue;
            // Of and the time checks read these two fields with at, which throws when a key is
            // absent. This check names the faulty line first.
            EXPECT_TRUE(record.contains("t") && record.contains("ev")) << line;
            r.Trace.push_back(std::move(record));
        }
        return r;
    }
    // Reads the file as it is after the run, so it shows what was really saved and not what the
    // trace says was written.
    Json Prefs(const std::string& path) const { return Json::parse(Engine::Files::ReadText(path)); }
};

// A row of three cells with the target at its right end: D wins it.
const std::string s_Row = R"({"Fields":[{"X":0,"Y":0},{"X":1,"Y":0},{"X":2,"Y":0}],)"
                          R"("Players":[{"Id":1,"X":0,"Y":0}],"PlayerTargets":[{"Id":1,"X":2,"Y":0}]})";
// Two balls: the colour-2 ball must leave the column before the colour-1 ball can slide up to its target.
//   Y 2  A
//     1  2  .
//     0  1
const std::string s_Column = R"({"Fields":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":1,"Y":1},{"X":0,"Y":2}],)"
                             R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":0,"Y":1}],)"
                             R"("PlayerTargets":[{"Id":1,"X":0,"Y":2}]})";
} // namespace

TEST_F(SimulatePlayTest, TheShippedPackPlaysOnThroughWinsRestartsAndTheWipe)
{
    const std::string prefs = (Dir / "prefs.json").string();
    const std::string script = Write("play.txt", "# level01: one swipe up\n"
                                                 "0.5 swipe-cell 0 -2 Forward\n"
                                                 "1.5 tap-cell 0 0   # the restart touch\n"
                                                 "# level02: up, then right\n"
                                                 "2.0 key W\n"
                                                 "2.5 key D\n"
                                                 "3.5 key Space      # the restart key\n"
                                                 "4.0 hold Q P M\n"
                                                 "4.01 release Q P M\n");
    const SimRun r = Simulate({"--script", script, "--prefs", prefs});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");

    EXPECT_EQ(r.Strings("level", "name"),
              (std::vector<std::string>{"level01", "level02", "level03", "level01"}));
    EXPECT_EQ(r.Strings("level", "ui"), (std::vector<std::string>{"1", "2", "3", "1"}));
    EXPECT_EQ(r.Strings("move", "dir"), (std::vector<std::string>{"Forward", "Forward", "Right"}));
    EXPECT_EQ(r.Strings("move", "n"), (std::vector<std::string>{"3", "3", "4"}));
    EXPECT_EQ(r.Of("win").size(), 2u);
    std::vector<std::string> ended;
    for (const Json& e : r.Of("game-ended"))
        ended.push_back(e.at("isWon").dump() + "/" + e.at("showUI").dump());
    EXPECT_EQ(ended, (std::vector<std::string>{"true/true", "false/false", "true/true", "false/false",
                                               "false/false"}));
    std::vector<std::string> writes;
    for (const Json& e : r.Of("kv"))
        writes.push_back(e.at("key").get<std::string>() + "=" + e.at("value").dump());
    // Each win keeps the level's best beside the progress; the wipe takes every key.
    EXPECT_EQ(writes, (std::vector<std::string>{
                          "BestStars_level01=3", "BestMoves_level01=1", "LastLevelPlayed=1",
                          "BestStars_level02=3", "BestMoves_level02=2", "LastLevelPlayed=2",
                          "BestMoves_level01=null", "BestMoves_level02=null", "BestStars_level01=null",
                          "BestStars_level02=null", "LastLevelPlayed=null"}));
    EXPECT_EQ(r.Strings("scene", "name").size(), 4u) << "the first load and three reloads";
    EXPECT_EQ(Prefs(prefs), Json::object()) << "the wipe reached the file";

    // The announcement of a win comes half a second after it; the touch restarts at its own frame.
    const auto wins = r.Of("win");
    const auto announced = r.Of("game-ended");
    EXPECT_NEAR(announced[0].at("t").get<double>() - wins[0].at("t").get<double>(), 0.5, 1e-3);
    EXPECT_NEAR(announced[1].at("t").get<double>(), 1.5, 1e-3);
    EXPECT_NEAR(announced[3].at("t").get<double>(), 3.5, 1e-3);
    EXPECT_NEAR(announced[4].at("t").get<double>(), 4.0, 1e-3);
    for (const Json& record : r.Trace)
        EXPECT_LE(record.at("t").get<double>(), 4.01 + 2.0 + 1e-3) << "runs the script's end plus 2 s";
}

TEST_F(SimulatePlayTest, LevelFilesPlayInTheirOrderAndTheProgressCarriesToTheNextRun)
{
    const std::string row = Write("row.txt", s_Row);
    const std::string column = Write("column.txt", s_Column);
    const std::string prefs = (Dir / "progress.json").string();

    // First run: the row is won by a key; the touch after the announcement loads the column.
    const SimRun first =
        Simulate({"--level", row, column, "--prefs", prefs, "--script",
                  Write("first.txt", "0.2 key A\n0.3 key D\n1.2 tap-cell 0 0\n"), "--seconds", "1.5"});
    ASSERT_EQ(first.Code, 0) << first.Err;
    EXPECT_EQ(first.Strings("level", "name"), (std::vector<std::string>{"row", "column"}));
    EXPECT_EQ(first.Strings("refused", "dir"), std::vector<std::string>{"Left"});
    EXPECT_EQ(first.Strings("move", "dir"), std::vector<std::string>{"Right"});
    EXPECT_EQ(first.Of("win").size(), 1u);
    EXPECT_EQ(Prefs(prefs), (Json{{"BestMoves_row", 1}, {"BestStars_row", 3}, {"LastLevelPlayed", 1}}));

    // Second run on the same store: the column. Ball 1 is in ball 0's way; a touch selects it and a swipe
    // takes it out to the right. Then ball 0 slides up onto its target and the level is won. A list of two
    // levels loops on its last, shown as level 3.
    const SimRun second = Simulate({"--level", row, column, "--prefs", prefs, "--script",
                                    Write("second.txt", "0.1 key S\n"
                                                        "0.2 swipe-cell 0 0 Forward  # ball 1 is in the way\n"
                                                        "0.5 tap-cell 0 1\n"
                                                        "0.6 swipe-cell 0 1 Right\n"
                                                        "1.0 swipe-cell 0 0 Forward\n"
                                                        "2.0 key Return\n")});
    ASSERT_EQ(second.Code, 0) << second.Err;
    EXPECT_EQ(second.Strings("level", "name"), (std::vector<std::string>{"column", "column"}));
    EXPECT_EQ(second.Strings("level", "ui"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(second.Strings("select", "ball"), (std::vector<std::string>{"0", "1", "0", "0"}));
    EXPECT_EQ(second.Strings("refused", "dir"), (std::vector<std::string>{"Back", "Forward"}));
    EXPECT_EQ(second.Strings("move", "dir"), (std::vector<std::string>{"Right", "Forward"}));
    ASSERT_EQ(second.Of("target").size(), 1u);
    EXPECT_EQ(second.Of("target")[0].at("on"), true);
    EXPECT_EQ(second.Of("win").size(), 1u);
    // Selecting the second ball of a two-ball level also ends its one-time selection hint.
    EXPECT_EQ(Prefs(prefs), (Json{{"BestMoves_column", 2},
                                  {"BestMoves_row", 1},
                                  {"BestStars_column", 3},
                                  {"BestStars_row", 3},
                                  {"LastLevelPlayed", 1},
                                  {"LevelsIncrement", 1},
                                  {"SelectHintDone", 1}}));
}

TEST_F(SimulatePlayTest, TheTraceTimesASlideCellByCell)
{
    // Ball 0 slides from (0, 0) across two cells and stops in front of ball 1 at (3, 0): n is 3.
    const std::string level = Write(
        "hit.txt", R"({"Fields":[{"X":0,"Y":0},{"X":1,"Y":0},{"X":2,"Y":0},{"X":3,"Y":0},{"X":0,"Y":1}],)"
                   R"("Players":[{"Id":1,"X":0,"Y":0},{"Id":2,"X":3,"Y":0}],)"
                   R"("PlayerTargets":[{"Id":1,"X":0,"Y":1}]})");
    const SimRun r = Simulate({"--level", level, "--script", Write("s.txt", "0.5 key D\n")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::vector<std::string> timeline;
    for (const Json& e : r.Trace)
    {
        const std::string ev = e.at("ev");
        const double t = e.at("t");
        if (t < 0.5 || ev == "anim")
            continue;
        std::ostringstream line;
        line.precision(3);
        line << std::fixed << t << " " << ev;
        for (const char* key : {"ball", "by", "id", "x", "n", "volume", "kind"})
            if (e.contains(key))
                line << " " << key << "=" << e.at(key).dump();
        timeline.push_back(line.str());
    }
    EXPECT_EQ(timeline, (std::vector<std::string>{
                            "0.500 sound id=5 volume=0.3",
                            "0.500 fx ball=0 kind=\"ride\"",
                            "0.500 move ball=0 n=3",
                            "0.600 paint ball=0 x=1",
                            "0.600 fx ball=0 x=1 kind=\"splash\"",
                            "0.700 paint ball=0 x=2",
                            "0.700 fx ball=0 x=2 kind=\"splash\"",
                            "0.700 hit ball=1 by=0",
                            "0.700 sound id=6 volume=0.55",
                            "0.700 haptic kind=\"MediumImpact\"",
                            "0.700 sound id=2 volume=0.37",
                            "0.700 fx ball=0 kind=\"smash\"",
                            "0.800 haptic kind=\"LightImpact\"",
                            "0.800 arrive ball=0 x=2",
                            "0.800 sound-stop id=5",
                        }));
}

TEST_F(SimulatePlayTest, EveryShippedLevelIsWonByTheSolversSolutionInExactlyThatManyMoves)
{
    const Ostrin::Glidepot::Creator::LevelSerializer serializer;
    for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        SCOPED_TRACE(resource.Name);
        const auto solved = Ostrin::Glidepot::Solver::Search(
            serializer.DeserializeLevel(resource), {Ostrin::Glidepot::Solver::DefaultStateLimit, false});
        ASSERT_FALSE(solved.Solution.empty());
        // One swipe a second: the longest slide of these boards takes well under that.
        std::string script;
        double t = 0.5;
        for (const auto& move : solved.Solution)
        {
            script += std::to_string(t) + " swipe-cell " + std::to_string(move.From.X) + " " +
                      std::to_string(move.From.Y) + " " + DirectionName(move.Direction) + "\n";
            t += 1.0;
        }
        // Frames of 50 ms: a frame that passes a slide's end still runs its steps in order, and the pack
        // asks for over a thousand seconds of play.
        const SimRun r = Simulate({"--level", Write(resource.Name + ".txt", resource.Text), "--script",
                                   Write(resource.Name + ".script", script), "--dt", "0.05"});
        ASSERT_EQ(r.Code, 0) << r.Err;
        EXPECT_TRUE(r.Of("refused").empty());
        const auto moves = r.Of("move");
        EXPECT_EQ(moves.size(), solved.Solution.size());
        const auto wins = r.Of("win");
        ASSERT_EQ(wins.size(), 1u);
        ASSERT_FALSE(moves.empty());
        EXPECT_GE(wins[0].at("t").get<double>(), moves.back().at("t").get<double>())
            << "won by the last move";
    }
}
