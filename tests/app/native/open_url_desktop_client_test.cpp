// The desktop's open-URL client starts its program with the address as one argument, never through a
// shell, and starts nothing for a text that is not a web address.
#include "app/native/open_url_desktop_client.h"
#include "engine/log/log.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace Engine;
using Native::OpenUrlDesktopClient;

namespace
{
// A stand-in for xdg-open: a script that writes its argument count and each argument on a line.
struct DesktopClientTest : ::testing::Test
{
    std::filesystem::path Dir;
    std::filesystem::path Script;
    std::filesystem::path Out;
    MemorySink LogLines;
    Log::ScopedSink ScopedLog{LogLines};

    DesktopClientTest()
    {
        Log::SetStderr(false);
        Dir = std::filesystem::temp_directory_path() /
              ("glidepot_open_url_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(Dir);
        Script = Dir / "opener";
        Out = Dir / "args.txt";
        std::ofstream(Script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
                              << Dir.string() << "/partial\" && mv \"" << Dir.string() << "/partial\" \""
                              << Out.string() << "\"\n";
        std::filesystem::permissions(Script, std::filesystem::perms::owner_all);
    }
    ~DesktopClientTest() override
    {
        Log::SetStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    // What the script wrote, once it has run (empty after a few seconds without it).
    std::string WaitForOutput() const
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(Out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
} // namespace

TEST_F(DesktopClientTest, TheAddressReachesTheProgramAsOneUninterpretedArgument)
{
    const std::string url = "https://example.com/p;touch$IFS'pwned'?a=$(id)&b=;id";
    OpenUrlDesktopClient client(Script.string());
    ASSERT_TRUE(client.OpenUrl(url));
    EXPECT_EQ(WaitForOutput(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(Dir / "pwned"));
}

TEST_F(DesktopClientTest, ANonWebAddressStartsNothing)
{
    OpenUrlDesktopClient client(Script.string());
    EXPECT_FALSE(client.OpenUrl("--version"));
    EXPECT_FALSE(client.OpenUrl("/etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(Out));
    EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "not a web address"));
}

TEST_F(DesktopClientTest, AnAllowedLocalPageReachesTheProgramAndNoOtherFileDoes)
{
    const std::string page = "file://" + (Dir / "privacy.html").string();
    OpenUrlDesktopClient client(Script.string());
    EXPECT_FALSE(client.OpenUrl("file:///etc/passwd"));
    client.AllowLocalPage(page);
    ASSERT_TRUE(client.OpenUrl(page));
    EXPECT_EQ(WaitForOutput(), "1\n" + page + "\n");
}

TEST_F(DesktopClientTest, AMissingProgramFailsWithAWarning)
{
    OpenUrlDesktopClient client((Dir / "no-such-opener").string());
    EXPECT_FALSE(client.OpenUrl("https://example.com"));
    EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "could not start"));
}
