// glidepot-cli simulate refuses bad input before it plays: bad arguments, and level, prefs or script files
// that are missing or malformed. Each gives one message on stderr that names the file, the line where there
// is one, and the reason; the exit code is 2 and nothing is traced.
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Wraps one argument in single quotes so that the shell hands it over unchanged, spaces and
// backslashes included. Since no escape works between single quotes, a quote inside closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg)
{
    std::string q = "'";
    for (const char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the real binary through the shell and collects its exit code and both output streams.
// Inputs and captured output share one temporary folder per test, so a test must not name an input
// "stdout" or "stderr".
struct SimulateInputTest : ::testing::Test
{
    // Must stay declared before Dir: members are initialised in declaration order, and Dir is a
    // reference taken from Temp.
    TestSupport::TempDir Temp{"simulate-input"};
    const fs::path& Dir = Temp.Path();

    // Only builds a path and creates nothing, which is how the cases below name files that are
    // missing.
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    // Returns the path of the file written, so a call can stand directly in an argument list.
    std::string Write(const std::string& name, const std::string& text) const
    {
        return Temp.Write(name, text);
    }

    struct Result
    {
        // Stays -1 when the program did not exit by itself, a value no real exit status can have,
        // so a crash is not mistaken for a refusal.
        int Code = -1;
        std::string Out, Err;
    };
    // Builds one shell command, waits for it and reads back what it printed. Each call overwrites
    // the two capture files, so the texts are copied into the Result before the next run.
    Result Simulate(const std::vector<std::string>& args) const
    {
        std::string command = Quoted(GLIDEPOT_CLI) + " simulate";
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted(Path("stdout")) + " 2>" + Quoted(Path("stderr"));
        // std::system gives a wait status, not an exit code; the WIFEXITED and WEXITSTATUS macros
        // take it apart. The command is run by a shell, which is why every part of it is quoted.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Files::ReadText(Path("stdout")),
                Engine::Files::ReadText(Path("stderr"))};
    }
};

// A board of 101 x 100 floor cells: more than a level may hold.
std::string HugeLevel()
{
    // Written by hand as text, one object per cell. The comma goes before every cell but the
    // first, the only one where x and y are both 0. The loops give 100 * 101 = 10100 entries, the
    // number the huge.txt case looks for in the message.
    std::string text = "{\"Fields\":[";
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 101; ++x)
            text +=
                (x || y ? ",{\"X\":" : "{\"X\":") + std::to_string(x) + ",\"Y\":" + std::to_string(y) + "}";
    return text + "]}";
}

// The smallest level that can be won: two cells in a row, the ball on the left and its target on
// the right, so a single D wins it in one move.
const std::string s_Level = R"({"Fields":[{"X":0,"Y":0},{"X":1,"Y":0}],"Players":[{"Id":1,"X":0,"Y":0}],)"
                            R"("PlayerTargets":[{"Id":1,"X":1,"Y":0}]})";
} // namespace

// Every row runs the program once with one bad input and applies the same checks, so a new kind of
// refusal needs only a new row.
TEST_F(SimulateInputTest, BadInputStopsTheRunWithAMessageAndExitCodeTwo)
{
    // Written first because one row lists it ahead of a missing file: a good first level must not
    // hide that the second cannot be read.
    const std::string good = Write("good.txt", s_Level);
    struct Case
    {
        const char* What;
        std::vector<std::string> Args;
        std::vector<std::string> Said; // every piece must be in the message
    };
    // The Write calls in the rows run while the array is built, so all the files exist before the
    // first run. Each row uses a file name of its own, as a repeated name would replace the text
    // an earlier row relies on. For scripts the expected piece ends in the line number, counted
    // from 1 with comments and blank lines included: in s1.txt the bad command follows a comment
    // and is reported at :3:.
    const Case cases[] = {
        {"an unknown argument", {"--fast"}, {"unknown argument '--fast'", "usage: glidepot-cli simulate"}},
        {"a flag without its value", {"--script"}, {"--script needs a value"}},
        {"a time step of zero", {"--dt", "0"}, {"--dt", "'0'", "not a positive number"}},
        {"a negative time step", {"--dt", "-0.1"}, {"--dt", "'-0.1'"}},
        {"a run length that is not a number", {"--seconds", "soon"}, {"--seconds", "'soon'"}},
        {"a step longer than a second", {"--dt", "1e17"}, {"--dt", "'1e17'", "from 0.001 up to 1"}},
        {"a step just over a second", {"--dt", "1.01"}, {"--dt", "'1.01'"}},
        {"a step too short to end a run", {"--dt", "1e-300"}, {"--dt", "'1e-300'"}},
        {"a run longer than a day", {"--seconds", "1e300"}, {"--seconds", "'1e300'", "up to 86400"}},
        {"a run of a day and a second", {"--seconds", "86401"}, {"--seconds", "'86401'"}},
        {"an infinite run", {"--seconds", "inf"}, {"--seconds", "'inf'"}},
        {"a screen without a height", {"--size", "1080x"}, {"--size", "'1080x'"}},
        {"an empty screen", {"--size", "0x1920"}, {"--size", "'0x1920'", "from 16 to 8192"}},
        {"a missing level file", {"--level", Path("none.txt")}, {Path("none.txt"), "No such file"}},
        {"a level file among good ones", {"--level", good, Path("gone.txt")}, {Path("gone.txt")}},
        {"a level that is not JSON",
         {"--level", Write("broken.txt", "{\"Fields\":[{\"X\":0,\"Y\":0}],\n\"Players\":[{\"Id\":1,\n")},
         {Path("broken.txt"), "not valid JSON", "line 3"}},
        {"a level with a bad value",
         {"--level",
          Write("badid.txt", R"({"Fields":[{"X":0,"Y":0}],"Players":[{"Id":"red","X":0,"Y":0}]})")},
         {Path("badid.txt"), "\"Id\"", "\"red\""}},
        {"an empty level file", {"--level", Write("empty.txt", "")}, {Path("empty.txt"), "not valid JSON"}},
        {"a level with a coordinate beyond the bound",
         {"--level", Write("far.txt", R"({"Fields":[{"X":0,"Y":2147483647}]})")},
         {Path("far.txt"), "\"Y\" is 2147483647, beyond the bound"}},
        {"a level with the smallest 32-bit id",
         {"--level",
          Write("minid.txt", R"({"Fields":[{"X":0,"Y":0}],"Players":[{"Id":-2147483648,"X":0,"Y":0}]})")},
         {Path("minid.txt"), "\"Id\""}},
        {"a level of more cells than a board holds",
         {"--level", Write("huge.txt", HugeLevel())},
         {Path("huge.txt"), "\"Fields\" holds 10100 entries"}},
        {"a level nested 90000 deep",
         {"--level",
          Write("deep.txt", "{\"Fields\":" + std::string(90000, '[') + std::string(90000, ']') + "}")},
         {Path("deep.txt"), "nested deeper than 64 levels"}},
        {"a directory as a level", {"--level", Dir.string()}, {Dir.string(), "is a directory"}},
        {"prefs that are not JSON",
         {"--prefs", Write("prefs.json", "{\"LastLevelPlayed\": 1,\n\"AUDIO_STATUS\": on}\n")},
         {Path("prefs.json"), "not valid JSON", "line 2"}},
        {"prefs with a value that is not an integer",
         {"--prefs", Write("float.json", "{\"LastLevelPlayed\": 1.5}")},
         {Path("float.json"), "\"LastLevelPlayed\"", "not a 32-bit integer"}},
        {"prefs with a value beyond 32 bits",
         {"--prefs", Write("big.json", "{\"LevelsIncrement\": 4294967296}")},
         {Path("big.json"), "\"LevelsIncrement\""}},
        {"prefs with a value beyond 64 bits",
         {"--prefs", Write("huge.json", "{\"LevelsIncrement\": 18446744073709551615}")},
         {Path("huge.json"), "\"LevelsIncrement\"", "not a 32-bit integer"}},
        {"prefs that are a list",
         {"--prefs", Write("list.json", "[1, 2]")},
         {Path("list.json"), "not a JSON object"}},
        {"a directory as prefs", {"--prefs", Dir.string()}, {Dir.string(), "is a directory"}},
        {"a missing script", {"--script", Path("none.script")}, {Path("none.script"), "No such file"}},
        {"a directory as a script", {"--script", Dir.string()}, {Dir.string(), "is a directory"}},
        {"an unknown command",
         {"--script", Write("s1.txt", "0.5 key W\n# fine so far\n1.0 jump\n")},
         {Path("s1.txt") + ":3:", "unknown command 'jump'"}},
        {"a time that is not a number",
         {"--script", Write("s2.txt", "soon key W\n")},
         {Path("s2.txt") + ":1:", "'soon' is not a time"}},
        {"a negative time", {"--script", Write("s3.txt", "\n-1 key W\n")}, {Path("s3.txt") + ":2:", "'-1'"}},
        {"an unknown key",
         {"--script", Write("s4.txt", "0.1 key Shift\n")},
         {Path("s4.txt") + ":1:", "'Shift'"}},
        {"key with two keys",
         {"--script", Write("s5.txt", "0.1 key W A\n")},
         {Path("s5.txt") + ":1:", "one key"}},
        {"a swipe short of numbers",
         {"--script", Write("s6.txt", "0.1 swipe 1 2 3\n")},
         {Path("s6.txt") + ":1:", "4 arguments"}},
        {"a cell that is not whole",
         {"--script", Write("s7.txt", "0.1 tap-cell 0.5 1\n")},
         {Path("s7.txt") + ":1:", "'0.5'", "whole cell"}},
        {"a swipe toward no direction",
         {"--script", Write("s8.txt", "0.1 swipe-cell 0 0 Up\n")},
         {Path("s8.txt") + ":1:", "'Up'", "not a direction"}},
        {"a time without a command", {"--script", Write("s9.txt", "0.1\n")}, {Path("s9.txt") + ":1:"}},
        {"a time beyond a day",
         {"--script", Write("s10.txt", "1e9 key W\n")},
         {Path("s10.txt") + ":1:", "'1e9'", "from 0 to 86400"}},
        {"a screen point beyond the coordinates",
         {"--script", Write("s11.txt", "0 press 1e308 5\n")},
         {Path("s11.txt") + ":1:", "'1e308'", "beyond the coordinates"}},
        {"a cell beyond 32 bits",
         {"--script", Write("s12.txt", "0 tap-cell 1e30 0\n")},
         {Path("s12.txt") + ":1:", "'1e30'", "beyond the coordinates"}},
        {"a swipe to a point beyond the coordinates",
         {"--script", Write("s13.txt", "0 swipe 0 0 0 -1000001\n")},
         {Path("s13.txt") + ":1:", "'-1000001'"}},
    };
    for (const Case& c : cases)
    {
        // The rows share the checks below, so this label is what tells which row a failure belongs
        // to.
        SCOPED_TRACE(c.What);
        const Result r = Simulate(c.Args);
        EXPECT_EQ(r.Code, 2);
        // Input is checked before play starts, so even the first trace record must not have been
        // printed.
        EXPECT_EQ(r.Out, "") << "no trace";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix: the message has to be the first thing on stderr.
        EXPECT_EQ(r.Err.rfind("glidepot-cli simulate: ", 0), 0u) << r.Err;
        // The pieces are looked up one by one in any order, which leaves the wording between them
        // free to change.
        for (const std::string& piece : c.Said)
            EXPECT_NE(r.Err.find(piece), std::string::npos) << "missing \"" << piece << "\" in: " << r.Err;
    }
}

// The counterpart to the refusals: the same options with good values give exit code 0 and an empty
// stderr.
TEST_F(SimulateInputTest, AMissingPrefsFileIsCreatedAndGoodInputRuns)
{
    // Neither the file nor the folder "new" exists yet, so the run has to make both in order to
    // save.
    const std::string prefs = Path("new/prefs.json");
    // The remark after the key also checks that a script line may end in a comment.
    const Result r =
        Simulate({"--level", Write("good.txt", s_Level), "--prefs", prefs, "--script",
                  Write("win.txt", "0.2 key D  # wins\n"), "--dt", "0.02", "--size", "720x1280"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_NE(r.Out.find("\"ev\":\"win\""), std::string::npos);
    // A list of one level loops on it, and the number shown moves on.
    EXPECT_EQ(
        Engine::Json::parse(Engine::Files::ReadText(prefs)),
        (Engine::Json{
            {"BestMoves_good", 1}, {"BestStars_good", 3}, {"LastLevelPlayed", 0}, {"LevelsIncrement", 1}}));
}

// A failed save is told apart from bad input: the exit code is 1, not 2, and the trace of the run
// is still there.
TEST_F(SimulateInputTest, ARunWhoseProgressCannotBeSavedExitsWithOne)
{
    // The prefs file would go in a folder that is a file, so no save can succeed.
    const std::string blocker = Write("blocker", "not a folder");
    // The prefs path runs through a regular file. That fails for any user, root included, which
    // taking away write permission would not.
    const Result r = Simulate({"--level", Write("good.txt", s_Level), "--prefs", blocker + "/prefs.json",
                               "--script", Write("win.txt", "0.2 key D\n")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("\"ev\":\"win\""), std::string::npos) << "the run itself played";
    EXPECT_NE(r.Out.find("Could not save stored data"), std::string::npos) << "the trace says why";
    EXPECT_EQ(
        r.Err.rfind("glidepot-cli simulate: progress could not be saved to " + blocker + "/prefs.json", 0),
        0u)
        << r.Err;
    // The failed save must leave the file in its way as it was, neither replaced by a folder nor
    // emptied.
    EXPECT_EQ(Engine::Files::ReadText(blocker), "not a folder");
}

TEST_F(SimulateInputTest, ALevelFileNameThatIsNotUtf8IsEscapedInTheTrace)
{
    // The literal is in two parts because a hex escape takes in every hex digit after it: written
    // together, the e of "el" would be read as part of \xc0.
    const std::string name = "lev\xff\xc0"
                             "el";
    const Result r =
        Simulate({"--level", Write(name + ".txt", s_Level), "--script", Write("win.txt", "0.2 key D\n")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // The raw string holds two backslashes before each x, as the trace does. A JSON reader turns
    // each pair into one, so the name it sees holds the visible text \xff and not the byte.
    EXPECT_NE(r.Out.find(R"("name":"lev\\xff\\xc0el")"), std::string::npos) << r.Out.substr(0, 600);
    // Every line is checked, not just the one with the name, because JSON text must be valid UTF-8
    // and one raw byte anywhere would make its line unreadable.
    std::istringstream lines(r.Out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(Engine::Json::accept(line)) << line;
}

// A FIFO, a device or a file beyond the size an input may have is refused before anything is read: a
// FIFO would hang the run, /dev/zero would be read until memory runs out.
TEST_F(SimulateInputTest, FifosDevicesAndOversizedInputsAreRefusedWithoutReading)
{
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would wait
    // without end.
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // 4u << 20 is 4194304, the limit named in the message, so this file is exactly one byte too
    // long.
    const std::string big = Write("big.txt", std::string((4u << 20) + 1, ' '));
    // Here the arguments begin with the command itself, because "level" and "solve" have to refuse
    // such files as well as "simulate".
    const struct
    {
        std::vector<std::string> Args;
        std::string File, Said;
    } cases[] = {
        {{"simulate", "--level", pipe}, pipe, "not a regular file"},
        {{"simulate", "--prefs", pipe}, pipe, "not a regular file"},
        {{"simulate", "--script", pipe}, pipe, "not a regular file"},
        {{"simulate", "--remote-config", pipe}, pipe, "not a regular file"},
        {{"simulate", "--level", "/dev/zero"}, "/dev/zero", "not a regular file"},
        {{"simulate", "--level", big}, big, "larger than 4194304 bytes"},
        {{"simulate", "--script", big}, big, "larger than 4194304 bytes"},
        {{"level", "/dev/zero"}, "/dev/zero", "not a regular file"},
        {{"level", pipe}, pipe, "not a regular file"},
        {{"solve", pipe}, pipe, "not a regular file"},
    };
    for (const auto& c : cases)
    {
        // The time limit only keeps a hanging read from hanging the test.
        std::string command = "timeout 20 " + Quoted(GLIDEPOT_CLI);
        for (const std::string& arg : c.Args)
            command += " " + Quoted(arg);
        // Taken before the redirections are added, so a failure shows the command in a form that
        // can be run by hand.
        SCOPED_TRACE(command);
        command += " </dev/null >" + Quoted(Path("stdout")) + " 2>" + Quoted(Path("stderr"));
        const int status = std::system(command.c_str());
        // WEXITSTATUS means something only after a normal exit, so the test stops here if there
        // was none.
        ASSERT_TRUE(WIFEXITED(status));
        // timeout itself exits with 124 when the time is up, so a hanging read shows here as a
        // wrong code.
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::string err = Engine::Files::ReadText(Path("stderr"));
        EXPECT_NE(err.find(c.File + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.Said), std::string::npos) << err;
    }
}

// Beyond the file size limit (ulimit -f) a save fails as on a full disk: the run says so and ends with 1,
// instead of being killed by SIGXFSZ without a word.
TEST_F(SimulateInputTest, AFileSizeLimitIsAFailedSaveNotADeath)
{
    // A path in a folder that exists and can be written, so the size limit is the only thing that
    // can make the save fail.
    const std::string prefs = Path("prefs.json");
    // ThreadSanitizer's runtime writes a file of its own into TMPDIR before main, where the limit would
    // kill it before the program can ignore the signal; with TMPDIR naming no folder it goes without.
    const std::string command = "( ulimit -f 0; TMPDIR=" + Quoted(Path("no-such-folder")) + " " +
                                Quoted(GLIDEPOT_CLI) + " simulate --level " +
                                Quoted(Write("good.txt", s_Level)) + " --prefs " + Quoted(prefs) +
                                " --script " + Quoted(Write("win.txt", "0.2 key D\n")) +
                                "; echo \"exit $?\" ) 2>&1 | cat >" + Quoted(Path("out"));
    // The status of a pipeline is that of its last command, here cat, so 0 says nothing about the
    // program; its own code arrives as the text "exit N" from echo. cat stands outside the
    // parentheses because the limit of 0 holds for all that runs inside them: output can pass
    // through a pipe but not go straight to a file. The level and script are written by the test
    // process while the command is put together, before any limit applies.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string out = Engine::Files::ReadText(Path("out"));
    EXPECT_NE(out.find("progress could not be saved to " + prefs), std::string::npos) << out.substr(0, 400);
    // The exit line comes last, so a failure prints the final 400 characters. The size is compared
    // first because a shorter text would make the unsigned subtraction wrap round.
    EXPECT_NE(out.find("exit 1\n"), std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
}
