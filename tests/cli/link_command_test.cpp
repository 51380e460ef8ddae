// glidepot-cli link: a level file to its fragment and back gives the same bytes; a file is not replaced
// without --overwrite; bad links and bad usage return 2 with the reason.
#include "app/cli/commands.h"
#include "engine/storage/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
// Runs the link command in-process through Cli::Run and checks its exit code, its two output
// streams and the files it leaves. Each Run replaces Out and Err, so a test has to read or copy
// what it needs before the next call.
struct LinkCommandTest : ::testing::Test
{
    TestSupport::TempDir Temp{"link-command"};
    std::string Out, Err;

    int Run(std::vector<std::string> args)
    {
        // The command name goes first because the tests pass only the arguments after it.
        args.insert(args.begin(), "link");
        std::ostringstream out, err;
        const int code = Cli::Run(args, out, err);
        Out = out.str();
        Err = err.str();
        return code;
    }
};
} // namespace

TEST_F(LinkCommandTest, AFileToItsFragmentAndBackIsTheSameFile)
{
    const std::string text =
        R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],"Players":[{"Id":2,"X":-1,"Y":0}],)"
        R"("PlayerTargets":[{"Id":2,"X":1,"Y":0}]})";
    const std::string file = Temp.Write("one.txt", text);
    ASSERT_EQ(Run({file}), 0) << Err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(Out.rfind("level=1.", 0), 0u) << Out;
    ASSERT_EQ(Out.back(), '\n');
    // Copied before the next Run overwrites Out, and without the final newline, which is not part
    // of the fragment.
    const std::string fragment = Out.substr(0, Out.size() - 1);

    const std::string back = (Temp / "back.txt").string();
    ASSERT_EQ(Run({"--decode", "https://example.org/index.html#" + fragment, "--out", back}), 0) << Err;
    EXPECT_EQ(Engine::Files::ReadText(back), text);

    EXPECT_EQ(Run({"--decode", fragment, "--out", file}), 2) << "an existing file is kept";
    EXPECT_NE(Err.find("--overwrite"), std::string::npos) << Err;
    // Changed first, so that finding the old text again proves the file was written and not merely
    // left alone.
    Temp.Write("one.txt", "changed");
    EXPECT_EQ(Run({"--decode", fragment, "--out", file, "--overwrite"}), 0) << Err;
    EXPECT_EQ(Engine::Files::ReadText(file), text);
}

TEST_F(LinkCommandTest, BadLinksFilesAndUsageReturnTwoWithTheReason)
{
    const std::string out = (Temp / "never.txt").string();
    struct Case
    {
        std::vector<std::string> Args;
        const char* Reason;
    };
    for (const Case& c : {Case{{"--decode", "1.AAAAAA", "--out", out}, "cannot be opened"},
                          Case{{(Temp / "missing.txt").string()}, "missing.txt"},
                          Case{{Temp.Path().string()}, "is a directory"}, Case{{}, "usage"},
                          Case{{"--decode", "x"}, "usage"}, Case{{"a", "b"}, "usage"}})
    {
        SCOPED_TRACE(c.Args.empty() ? "" : c.Args[0]);
        EXPECT_EQ(Run(c.Args), 2);
        EXPECT_NE(Err.find(c.Reason), std::string::npos) << Err;
    }
    // Only the failed decode names this path, so it must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}
