// glidepot-cli level and levels: output, error messages and exit codes, from the built binary and in-process.
#include "app/cli/commands.h"
#include "app/cli/level_picture.h"
#include "engine/storage/files.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "tests/support/text_lines.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Result
{
    // Stays -1 when the process did not exit by itself, for example when a signal ended it, so it
    // cannot be mistaken for a real exit code.
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of any argument. Inside single quotes only the quote itself is special, so
// it is written by closing the quotes, adding an escaped quote and opening them again: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& arg)
{
    std::string q = "'";
    for (const char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

using TestSupport::Lines;

struct CliTest : ::testing::Test
{
    fs::path Dir;
    CliTest()
    {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for the fixtures within one process.
        static std::atomic<int> counter{0};
        Dir = fs::temp_directory_path() /
              ("glidepot-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(Dir);
    }
    ~CliTest() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps line ends exactly as given.
        std::ofstream(Dir / name, std::ios::binary) << text;
        return Dir / name;
    }

    // Runs the built binary.
    Result RunBinary(const std::vector<std::string>& args) const
    {
        std::string command = Quoted(GLIDEPOT_CLI);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        // Both streams go to files in Dir, which the next call overwrites; they are read only
        // after std::system has returned, when the process has finished writing.
        const fs::path out = Dir / "stdout", err = Dir / "stderr";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        Result r;
        r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Engine::Files::ReadText(out);
        r.Err = Engine::Files::ReadText(err);
        return r;
    }

    // Runs the same command line without a process or a shell. Comparing its result with
    // RunBinary's shows whether the binary adds anything of its own.
    static Result RunHere(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        Result r;
        r.Code = Cli::Run(args, out, err);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }
};

// The form the command is expected to print: Fields, Players, then PlayerTargets, with Id before X
// before Y and no spaces. It has two cells, with ball 1 on the left and its target on the right.
const std::string s_Example = R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0}],"Players":[{"Id":1,"X":-1,"Y":0}],)"
                              R"("PlayerTargets":[{"Id":1,"X":0,"Y":0}]})";
} // namespace

TEST_F(CliTest, LevelPrintsTheCanonicalTextThenThePictureAndLegend)
{
    // The same level as s_Example, but with shuffled keys, extra whitespace and an unknown key
    // "Note". The output must match s_Example, so order and spacing are restored and the unknown
    // key is dropped.
    const fs::path file =
        Write("example.txt", " {\"PlayerTargets\":[{\"Y\":0,\"X\":0,\"Id\":1}],\n"
                             "  \"Fields\":[{\"X\":-1,\"Y\":0},{\"X\":0,\"Y\":0}],\"Note\":1,\n"
                             "  \"Players\":[{\"Id\":1,\"X\":-1,\"Y\":0}]}\n");
    const Result r = RunBinary({"level", file.string()});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, s_Example +
                         "\n"
                         " Y\n"
                         " 0  1  A\n"
                         " X -1  0\n" +
                         Cli::LevelPictureLegend + "\n");
}

TEST_F(CliTest, LevelLine1IsTheFileItselfForEveryShippedLevel)
{
    for (const auto& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        const fs::path file = fs::path(GLIDEPOT_SOURCE_DIR) / "assets" / "levels" / (resource.Name + ".txt");
        const Result r = RunBinary({"level", file.string()});
        EXPECT_EQ(r.Code, 0) << resource.Name;
        const auto lines = Lines(r.Out);
        ASSERT_FALSE(lines.empty());
        // Printing goes through the canonical form, so this also requires each shipped file to
        // hold the same level as the built-in resource, with the resource's text already
        // canonical.
        EXPECT_EQ(lines[0], resource.Text);
        EXPECT_EQ(lines.back(), Cli::LevelPictureLegend);
    }
}

TEST_F(CliTest, PictureShowsRowsTopDownWithMarkersAndOverlaps)
{
    Ostrin::Glidepot::Data::LevelData level;
    level.Fields = {{-2, -1}, {-2, 1}, {0, 1}, {0, 0}, {-1, 1}};
    level.Players = {{2, -2, 1}, {12, 0, 0}, {3, 5, -1}};     // the last one stands off the floor
    level.PlayerTargets = {{2, -1, 1}, {1, 0, 0}, {0, 0, 1}}; // one shares a cell with a ball
    // The top row reads ball 2, target 2 as B, and target 0 as ?, an id without a letter. Ball 12
    // and target 1 share (0, 0) and become *. Cells without a floor are blank, and rows stop after
    // their last mark.
    EXPECT_EQ(Cli::DrawLevel(level), " Y\n"
                                     " 1  2  B  ?\n"
                                     " 0        *\n"
                                     "-1  .                    3\n"
                                     " X -2 -1  0  1  2  3  4  5\n");
    const Cli::LevelSize size = Cli::SizeOf(level);
    // The ball off the floor counts towards the box: x runs from -2 to 5, so 5 + 2 + 1 = 8
    // columns, though the floor itself ends at x = 0.
    EXPECT_EQ(size.Width, 8);
    EXPECT_EQ(size.Height, 3);
    // With no cells there is no smallest or largest coordinate, so a text stands in for the
    // picture and the width is 0.
    EXPECT_EQ(Cli::DrawLevel({}), "(no cells)\n");
    EXPECT_EQ(Cli::SizeOf({}).Width, 0);
}

TEST_F(CliTest, PictureWidensColumnsForLongCoordinatesAndRefusesHugeBoxes)
{
    Ostrin::Glidepot::Data::LevelData level;
    level.Fields = {{-100, 7}, {-99, 7}};
    // The longest label, -100, has four characters, so each column takes five with its gap, and
    // the row labels on the left widen to four as well.
    EXPECT_EQ(Cli::DrawLevel(level), "   Y\n"
                                     "   7    .    .\n"
                                     "   X -100  -99\n");
    // One distant cell is enough to stretch the box: 2000000000 + 100 + 1 = 2000000101 columns for
    // three cells. The size is reported in place of a row of that length.
    level.Fields.push_back({2000000000, 7});
    EXPECT_EQ(Cli::DrawLevel(level), "(too large to draw: 2000000101x1)\n");
}

TEST_F(CliTest, LevelReportsBadInputWithTheFileAndReasonAndExitCode2)
{
    const fs::path missing = Dir / "missing.txt";
    const fs::path notJson = Write("broken.txt", "{\"Fields\":[");
    const fs::path notLevel = Write("list.txt", "[1,2]");
    const fs::path badValue = Write("float.txt", R"({"Fields":[{"X":0.5,"Y":0}]})");
    // The first five cases fail on the file, from one that cannot be opened to a single bad value;
    // the rest fail on the command line before any file matters.
    const struct
    {
        std::vector<std::string> Args;
        std::string Fragment;
    } cases[] = {
        {{"level", missing.string()}, missing.string() + ": No such file or directory"},
        {{"level", notJson.string()}, notJson.string() + ": not valid JSON"},
        {{"level", notLevel.string()}, notLevel.string() + ": the text is a JSON array, not an object"},
        {{"level", badValue.string()}, badValue.string() + ": element 0 of \"Fields\": \"X\" is 0.5"},
        {{"level", Dir.string()}, Dir.string() + ": is a folder, not a level file"},
        {{"level"}, "usage: glidepot-cli level FILE"},
        {{"level", "a", "b"}, "usage: glidepot-cli level FILE"},
        {{"levels", "extra"}, "usage: glidepot-cli levels"},
        {{}, "usage: glidepot-cli <command>"},
        {{"lvl"}, "unknown command 'lvl'"},
    };
    for (const auto& c : cases)
    {
        const Result r = RunBinary(c.Args);
        EXPECT_EQ(r.Code, 2) << c.Fragment;
        EXPECT_EQ(r.Out, "") << c.Fragment;
        EXPECT_NE(r.Err.find(c.Fragment), std::string::npos) << r.Err;
        // The messages must be the same in-process, so that tests using RunHere speak for the
        // binary too.
        EXPECT_EQ(RunHere(c.Args).Err, r.Err);
    }
}

TEST_F(CliTest, LevelsListsThePackAsAnAlignedTable)
{
    const Result r = RunBinary({"levels"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Err, "");
    const auto lines = Lines(r.Out);
    const auto pack = Ostrin::Glidepot::ShippedLevelResources();
    ASSERT_EQ(lines.size(), pack.size() + 1);
    // The # sits three columns before "name", which leaves two characters between them.
    EXPECT_EQ(lines[0].substr(0, lines[0].find("name")).find('#'), lines[0].find("name") - 3);
    for (const char* heading : {"name", "size", "balls", "targets"})
        EXPECT_NE(lines[0].find(heading), std::string::npos) << heading;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        // Every row is as long as the heading, and the name starts under "name".
        EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i];
        EXPECT_EQ(lines[i].find(pack[i - 1].Name), lines[0].find("name")) << lines[i];
        // The expected size and counts are worked out from the resource itself, so the table is
        // checked against the level and not against fixed numbers.
        const auto level = Ostrin::Glidepot::Creator::LevelSerializer().DeserializeLevel(pack[i - 1]);
        const Cli::LevelSize size = Cli::SizeOf(level);
        std::istringstream row(lines[i]);
        std::string number, name, sizeText;
        std::size_t balls = 0, targets = 0;
        // Reading by whitespace ignores the padding, which the position checks around it cover; it
        // works as long as no shipped name contains a space.
        row >> number >> name >> sizeText >> balls >> targets;
        EXPECT_EQ(number, std::to_string(i));
        EXPECT_EQ(name, pack[i - 1].Name);
        EXPECT_EQ(sizeText, std::to_string(size.Width) + "x" + std::to_string(size.Height));
        EXPECT_EQ(balls, level.Players.size());
        EXPECT_EQ(targets, level.PlayerTargets.size());
        // Numbers end where their heading ends.
        EXPECT_EQ(lines[i].find(sizeText) + sizeText.size(), lines[0].find("size") + 4) << lines[i];
    }
    // The loop gets its numbers through SizeOf and LevelSerializer; this literal row pins both the
    // values and the spacing without them.
    EXPECT_NE(r.Out.find("level01   3x4      1        1"), std::string::npos) << r.Out;
}
