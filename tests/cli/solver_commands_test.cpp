// glidepot-cli solve, validate and generate, in-process: output, exit codes and error messages.
#include "app/cli/commands.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/creator/level_serializer.h"
#include "solver/search.h"
#include "solver/solution_figures.h"
#include "tests/support/ascii_level.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace
{
using Ostrin::Glidepot::Creator::LevelSerializer;
using TestSupport::AsciiLevel;

// What one run left behind, in the same shape whether it succeeded or failed, so the tests can
// check both streams either way.
struct Result
{
    int Code = -1;
    std::string Out, Err;
};

// Calls the command line's entry point directly with string streams in place of stdout and stderr.
// No shell is involved, so arguments need no quoting, and a crash in a command would end the test
// program too.
Result RunCli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    Result r;
    r.Code = Cli::Run(args, out, err);
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

using TestSupport::Lines;

// Gives each test a temporary folder and a way to put levels in it that are drawn as text.
struct SolverCliTest : ::testing::Test
{
    TestSupport::TempDir Dir{"solver-cli"};
    // Turns a drawing into a level file and returns its path. The last row is y = 0, a digit is a
    // ball, a capital letter a target, a dot a bare cell and a space no cell: in {"..A", "1.."}
    // the ball starts at (0, 0) and its target is at (2, 1).
    std::string Level(const std::string& name, const std::vector<std::string>& rows) const
    {
        return Dir.Write(name, LevelSerializer::ToText(AsciiLevel(rows)));
    }
};
} // namespace

TEST_F(SolverCliTest, SolvePrintsVerdictSolutionStatesDeadEndsAndTime)
{
    // Up wins; a swipe aside is a trap.
    const std::string file = Level("trap.txt", {" A ", ".1."});
    // The ball starts at (1, 0). Up takes it to the target at (1, 1); left and right take it to
    // the ends of the row, from where it slides past the middle and can no longer turn up. That
    // makes 4 states, 2 of them dead ends, each one move from the start.
    const Result r = RunCli({"solve", file});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Err, "");
    const auto lines = Lines(r.Out);
    // The lines below are read by index, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 8u) << r.Out;
    EXPECT_EQ(lines[0], file);
    EXPECT_EQ(lines[1], "solvable: yes");
    EXPECT_EQ(lines[2], "moves: 1");
    EXPECT_EQ(lines[3], "1 0 Forward");
    EXPECT_EQ(lines[4], "states: 4");
    EXPECT_EQ(lines[5], "dead ends: 2");
    EXPECT_EQ(lines[6], "shortest way into a dead end: 1 moves");
    // The time differs from run to run, so only its label is compared.
    EXPECT_EQ(lines[7].rfind("time: ", 0), 0u);
}

TEST_F(SolverCliTest, SolveJsonGivesOneObjectPerFile)
{
    // Up and then right wins in two moves. Right and then up would do so too, so the solution
    // expected below also fixes which of the two is reported.
    const std::string solvable = Level("a.txt", {"..A", "1.."});
    // With nothing to stop it, the ball slides over the target at x = 2 to the end at x = 3, and
    // back to 0. Neither resting place wins or leads to a win, hence two dead ends.
    const std::string unsolvable = Level("b.txt", {"1.A."});
    const std::string big = Level("c.txt", {"1C", ".2"});
    // The limit holds for every file; the first two need fewer positions than that.
    const Result r = RunCli({"solve", "--json", solvable, unsolvable, "--limit", "4", big});
    // The command reports and does not judge: a level without a solution and one left undecided
    // still give exit code 0.
    EXPECT_EQ(r.Code, 0);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3u) << r.Out;
    const auto a = Engine::Json::parse(lines[0]), b = Engine::Json::parse(lines[1]),
               c = Engine::Json::parse(lines[2]);
    // The expected keys are not in alphabetical order, so this fixes the order in which they are
    // printed as well as their names.
    std::vector<std::string> keys;
    const auto ordered = Engine::Json::parse(lines[0]);
    for (const auto& item : ordered.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "solvable", "moves", "solution", "states", "dead_ends",
                                              "ms"}));
    EXPECT_EQ(a["file"], solvable);
    EXPECT_EQ(a["solvable"], true);
    EXPECT_EQ(a["moves"], 2);
    EXPECT_EQ(a["solution"],
              Engine::Json::parse(R"([{"x":0,"y":0,"dir":"Forward"},{"x":0,"y":1,"dir":"Right"}])"));
    EXPECT_EQ(b["solvable"], false);
    // An unsolvable level keeps the key with a null value, so a reader finds the same keys for
    // every file.
    EXPECT_TRUE(b["moves"].is_null());
    EXPECT_EQ(b["dead_ends"], 2);
    // Null, unlike false for the second file: the search stopped before it could tell either way.
    EXPECT_TRUE(c["solvable"].is_null()) << "the limit was reached";
    EXPECT_TRUE(c["dead_ends"].is_null());
    // The number of states equals the limit given, which shows where the search stopped.
    EXPECT_EQ(c["states"], 4);
    EXPECT_TRUE(a["ms"].is_number());
}

// Covers the arguments and files of solve, validate and generate alike: the exit code is 2, the
// reason is on stderr and stdout stays empty.
TEST_F(SolverCliTest, BadInputIsExitTwoNamingTheProblem)
{
    const std::string good = Level("good.txt", {"1.A"});
    // This is valid JSON with a number where the list of cells belongs, so it gets past the parser
    // and must be refused for its content.
    const std::string notLevel = Dir.Write("bad.txt", "{\"Fields\":5}");
    struct Case
    {
        std::vector<std::string> Args;
        std::string ErrHas;
    };
    // Several rows sit next to a limit: a side of 21 where 20 is the most, a 2x9 board for a ring
    // that needs 3x3, a bridge on a 4x4 board that needs a length of 5, and a greatest number of
    // moves one below the least.
    const Case cases[] = {
        {{"solve"}, "no level file given"},
        {{"solve", good, "--limit"}, "--limit needs a value"},
        {{"solve", good, "--limit", "0"}, "--limit: '0' is not a whole number"},
        {{"solve", good, "--limit", "12x"}, "--limit: '12x'"},
        {{"solve", good, "--fast"}, "unknown option --fast"},
        {{"solve", (Dir / "missing.txt").string()}, "missing.txt"},
        {{"solve", notLevel}, "bad.txt"},
        {{"solve", Dir.Path().string()}, "is a folder"},
        {{"validate", (Dir / "missing.txt").string()}, "missing.txt"},
        {{"generate", "--balls", "2"}, "--size and --balls are needed"},
        {{"generate", "--size", "7", "--balls", "2"}, "--size: '7' is not a size WxH"},
        {{"generate", "--size", "21x5", "--balls", "2"},
         "--size: '21x5' is not a size WxH with each side from 2 to 20"},
        {{"generate", "--size", "2x2", "--balls", "3"}, "3 balls need 7 cells"},
        {{"generate", "--size", "2x4", "--balls", "6"}, "a 2x4 board has 8"},
        {{"generate", "--size", "2x9", "--balls", "2", "--shape", "ring"},
         "a ring needs a board of at least 3x3"},
        {{"generate", "--size", "4x4", "--balls", "2", "--shape", "bridge"}, "at least 5 cells long"},
        {{"generate", "--size", "5x5", "--balls", "2", "--min-moves", "6", "--max-moves", "5"},
         "fewer than the least"},
        {{"generate", "--size", "5x5", "--balls", "2", "--shape", "star"}, "--shape: 'star'"},
        {{"generate", "--size", "5x5", "--balls", "2", "--technique", "luck"}, "--technique: 'luck'"},
        {{"generate", "--size", "5x5", "--balls", "2", "--timeout", "0"}, "--timeout: '0'"},
        {{"generate", "--size", "5x5", "--balls", "2", "--colours", "3"}, "more colours than balls"},
    };
    for (const Case& c : cases)
    {
        // Names the row by its last argument, which in most rows is the value or option being
        // refused.
        SCOPED_TRACE(c.Args.back());
        const Result r = RunCli(c.Args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_NE(r.Err.find(c.ErrHas), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

TEST_F(SolverCliTest, ValidateGivenFilesChecksEachLevelAndExitsOneOnAFailure)
{
    const std::string good = Level("good.txt", {"..A", "1.."});
    const std::string bad = Level("bad.txt", {"1.A."});
    const Result pass = RunCli({"validate", good});
    EXPECT_EQ(pass.Code, 0) << pass.Out;
    auto lines = Lines(pass.Out);
    ASSERT_EQ(lines.size(), 3u) << pass.Out;
    // Split at blanks, so column widths do not matter. A heading of several words falls apart,
    // which is why "dead" appears twice in the expected list.
    std::istringstream header(lines[0]);
    const std::vector<std::string> columns{std::istream_iterator<std::string>(header), {}};
    EXPECT_EQ(columns, (std::vector<std::string>{"#", "name", "moves", "balls", "states", "dead", "dead%",
                                                 "to", "dead", "stops%", "temp", "used%", "overlap%", "board",
                                                 "difficulty", "check"}));
    EXPECT_NE(lines[1].find("ok"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("1 levels, 0 problems", 0), 0u);

    const Result fail = RunCli({"validate", good, bad});
    // The code is 1 because the file was read and judged bad; a file that cannot be read gives 2.
    EXPECT_EQ(fail.Code, 1);
    // Levels are numbered from 1 in the order given, so the second file is level 2, and the good
    // one before it does not keep it from being checked.
    EXPECT_NE(fail.Out.find("level 2 (" + bad + ") is not solvable"), std::string::npos) << fail.Out;
    EXPECT_NE(fail.Out.find("FAIL"), std::string::npos);

    // --pack applies the pack-wide rules to the files as well: two levels are far too few.
    const Result pack = RunCli({"validate", "--pack", good});
    // The very file that passed on its own above now fails, so the difference comes from --pack
    // alone.
    EXPECT_EQ(pack.Code, 1);
    EXPECT_NE(pack.Out.find("the pack has 1 levels, fewer than 80 [count]"), std::string::npos) << pack.Out;
}

TEST_F(SolverCliTest, GenerateIsRepeatableBySeedAndKeepsOnlyLongEnoughLevels)
{
    // Kept without --out, because the last check of this test needs the levels on stdout instead
    // of in files.
    const std::vector<std::string> args{"generate", "--size", "6x6", "--balls", "2", "--min-moves",
                                        "6",        "--seed", "7",   "--count", "3"};
    // The folder is appended last so that the second run can replace just that argument and
    // otherwise be the same command.
    std::vector<std::string> withOut = args;
    withOut.insert(withOut.end(), {"--out", (Dir / "a").string()});
    const Result first = RunCli(withOut);
    withOut.back() = (Dir / "b").string();
    const Result second = RunCli(withOut);
    ASSERT_EQ(first.Code, 0) << first.Err;
    // Three levels written to files give one line of figures each, plus a closing line.
    EXPECT_EQ(Lines(first.Out).size(), 4u) << first.Out;
    const auto figures = Lines(first.Out);
    EXPECT_EQ(Lines(second.Out)[0], figures[0]);
    for (int i = 1; i <= 3; ++i)
    {
        // The name is made of the size, the number of balls, the seed and the position in the run
        // counted from 1, as in 6x6-2-s7-1.txt.
        const std::string name = "6x6-2-s7-" + std::to_string(i) + ".txt";
        const std::string text = Engine::Files::ReadText(Dir / "a" / name);
        EXPECT_EQ(Engine::Files::ReadText(Dir / "b" / name), text);
        const auto level = LevelSerializer::ParseLevel(text, name);
        EXPECT_EQ(LevelSerializer::ToText(level), text) << "written in canonical form";
        // Solves the file afresh instead of relying on the printed figures, which are then
        // compared with this result.
        const auto solved = Ostrin::Glidepot::Solver::Search(level);
        EXPECT_GE(solved.Solution.size(), 6u);
        // Files count from 1 and output lines from 0, hence i - 1.
        EXPECT_NE(
            figures[static_cast<std::size_t>(i - 1)].find("moves " + std::to_string(solved.Solution.size())),
            std::string::npos);
        // Each ball is held against every target, whatever their colours, so starting on another
        // ball's target is ruled out as well.
        for (const auto& ball : level.Players)
            for (const auto& target : level.PlayerTargets)
                EXPECT_FALSE(ball.X == target.X && ball.Y == target.Y) << "no ball starts on a target";
    }
    // Without --out the level text is on stdout below its figures, so the line at index 1 is the
    // level itself.
    const Result other =
        RunCli({"generate", "--size", "6x6", "--balls", "2", "--min-moves", "6", "--seed", "8"});
    EXPECT_NE(Lines(other.Out)[1], Lines(RunCli(args).Out)[1]) << "another seed, other levels";
}

TEST_F(SolverCliTest, GenerateFindsASevenBySevenThreeBallLevelOfTwelveMoves)
{
    const Result r =
        RunCli({"generate", "--size", "7x7", "--balls", "3", "--min-moves", "12", "--seed", "1"});
    ASSERT_EQ(r.Code, 0) << r.Out << r.Err;
    const auto lines = Lines(r.Out);
    // One line of figures, the level and the closing line.
    ASSERT_EQ(lines.size(), 3u);
    const auto level = LevelSerializer::ParseLevel(lines[1], "generated");
    EXPECT_EQ(level.Players.size(), 3u);
    EXPECT_GE(Ostrin::Glidepot::Solver::Search(level).Solution.size(), 12u);
}

TEST_F(SolverCliTest, GenerateRefusesWhatCannotWorkAtOnceAndStopsAtItsTimeout)
{
    // Thirty moves are more than four balls on a 3x3 box can take: the attempts go on until the
    // timeout, which says how far they got.
    const Result slow =
        RunCli({"generate", "--size", "3x3", "--balls", "4", "--min-moves", "30", "--timeout", "1"});
    // The arguments are acceptable, so running out of time is a failure with code 1 and not bad
    // input with code 2.
    EXPECT_EQ(slow.Code, 1);
    EXPECT_NE(slow.Err.find("stopped after the timeout of 1 s: "), std::string::npos) << slow.Err;
    EXPECT_NE(slow.Err.find(" attempts, 0 of 1 levels kept"), std::string::npos) << slow.Err;
    // The closing line is printed even when no level was kept.
    EXPECT_NE(slow.Out.find("0 of 1 levels in "), std::string::npos) << slow.Out;
}

TEST_F(SolverCliTest, GenerateDesignsForATechniqueAndRecordsTheRecipe)
{
    struct Case
    {
        const char* Technique;
        // Holds the condition the technique promises, tested on figures measured afresh from the
        // finished level.
        std::function<bool(const Ostrin::Glidepot::Solver::ShortestSolutions&)> Holds;
    };
    // Multiplying keeps the shares in whole numbers. Ball stops * 5 >= moves asks for at least a
    // fifth of the moves: with 8 moves, 2 stops pass (10 >= 8) and 1 does not (5 < 8). For "chain"
    // it is two fifths, so 8 moves need 4 stops (20 >= 16), as 3 give only 15.
    const Case cases[] = {
        {"walls", [](const auto& s) { return s.MinBallStops == 0; }},
        {"parked", [](const auto& s) { return s.MinBallStops >= 1 && s.MinTemporaryStops == 0; }},
        {"temporary",
         [](const auto& s) { return s.MinTemporaryStops >= 1 && s.MinBallStops * 5 >= s.Moves; }},
        {"chain",
         [](const auto& s) { return s.MinTemporaryStops >= 2 && s.MinBallStops * 5 >= s.Moves * 2; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Technique);
        const std::vector<std::string> args{
            "generate",  "--size",      "5x5", "--balls",     "3", "--shape", "ring", "--technique",
            c.Technique, "--min-moves", "4",   "--max-moves", "8", "--seed",  "3"};
        const Result r = RunCli(args);
        ASSERT_EQ(r.Code, 0) << r.Err;
        const auto lines = Lines(r.Out);
        ASSERT_EQ(lines.size(), 3u) << r.Out;
        // Joined with single blanks and in the order given, because the recipe has to repeat the
        // command word for word to be of use later; " #1" after it is the level's number within
        // the run.
        std::string recipe;
        for (std::size_t i = 0; i < args.size(); ++i)
            recipe += (i ? " " : "") + args[i];
        EXPECT_NE(lines[0].find("recipe: " + recipe + " #1"), std::string::npos) << lines[0];
        const auto level = LevelSerializer::ParseLevel(lines[1], "generated");
        const auto shortest = Ostrin::Glidepot::Solver::MeasureShortestSolutions(level, 1'000'000);
        EXPECT_GE(shortest.Moves, 4);
        EXPECT_LE(shortest.Moves, 8);
        EXPECT_TRUE(c.Holds(shortest)) << lines[1];
    }
}

// Ties the pack to the generator: a change in how levels are made from a seed shows here as a
// shipped file that its recipe no longer gives.
TEST_F(SolverCliTest, TheRecipeRecordedForAShippedLevelMakesItAgain)
{
    std::ifstream list(std::string(GLIDEPOT_SOURCE_DIR) + "/assets/levels/list.txt");
    std::string line, name, recipe;
    // Ends at the first level that has a recipe. One more line may be read after that, but the
    // loop body is not entered again, so name and recipe still belong together.
    while (std::getline(list, line) && recipe.empty())
    {
        const auto hash = line.find("# generate ");
        if (hash == std::string::npos)
            continue;
        name = line.substr(0, line.find_first_of(" \t"));
        // Skips the "# " and keeps the word "generate", so the recipe splits straight into
        // arguments for RunCli.
        recipe = line.substr(hash + 2);
    }
    ASSERT_FALSE(recipe.empty()) << "no level of the pack records its recipe";
    std::istringstream words(recipe);
    std::vector<std::string> args{std::istream_iterator<std::string>(words), {}};
    args.insert(args.end(), {"--out", (Dir / "again").string()});
    const Result r = RunCli(args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    // The generator picks the file name, so the folder is listed instead, and it must hold exactly
    // one file.
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(Dir / "again"))
        made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    // Compares the whole text, so a difference in layout fails as well as a different board.
    EXPECT_EQ(Engine::Files::ReadText(made[0]),
              Engine::Files::ReadText(std::string(GLIDEPOT_SOURCE_DIR) + "/assets/levels/" + name + ".txt"))
        << name << ": " << recipe;
}

TEST_F(SolverCliTest, ValidateDrawsTheMovesPerLevel)
{
    const std::string one = Level("one.txt", {"1.A"});
    const std::string two = Level("two.txt", {"..A", "1.."});
    // The levels take 1, 2 and 1 moves. Giving the same file twice is allowed, and it gets a
    // column each time.
    const Result r = RunCli({"validate", one, two, one});
    const auto lines = Lines(r.Out);
    const auto chart = std::find(lines.begin(), lines.end(), "moves per level");
    ASSERT_NE(chart, lines.end()) << r.Out;
    // The title and the four lines read below must all be there before they are indexed from the
    // iterator.
    ASSERT_GE(lines.end() - chart, 5);
    // Each column is a level and each row a number of moves, the highest on top. Only the second
    // level reaches 2, while all three reach 1 in the row below.
    EXPECT_EQ(chart[1], "  2 | #");
    EXPECT_EQ(chart[2], "  1 |###");
    EXPECT_EQ(chart[3], "    +---");
    // The label stands under the first column and is the number of that level, not a count of
    // moves.
    EXPECT_EQ(chart[4], "     1");
}
