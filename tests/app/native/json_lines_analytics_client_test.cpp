// The desktop's analytics file: one JSON object a line, appended across clients, never failing on broken
// text, failing loudly naming the file when it cannot be written, and whole lines only after a crash or
// a short write.
#include "app/native/json_lines_analytics_client.h"
#include "engine/clients/analytics/analytics_names.h"
#include "engine/core/runtime.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using Native::JsonLinesAnalyticsClient;

namespace
{
std::filesystem::path FreshFolder(const std::string& name)
{
    auto folder = std::filesystem::temp_directory_path() / ("glidepot_analytics_" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

std::vector<Engine::Json> ReadLines(const std::filesystem::path& path)
{
    std::vector<Engine::Json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(Engine::Json::parse(line));
    return lines;
}
} // namespace

TEST(JsonLinesAnalyticsClientTest, AppendOneObjectPerEventAcrossClients)
{
    const auto folder = FreshFolder("append");
    {
        JsonLinesAnalyticsClient client(folder); // the folder does not exist yet
        client.LogEvent(AnalyticsNames::EventLevelStart, AnalyticsNames::ParameterLevel, 3);
    }
    Runtime rt;
    rt.Step(1.25);
    JsonLinesAnalyticsClient again(folder);
    again.LogEvent("post",
                   {AnalyticsParameter::Int("score", 1000000), AnalyticsParameter::Text("levelId", "a\"b")});

    const auto lines = ReadLines(folder / JsonLinesAnalyticsClient::FileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["params"]["level"], 3);
    EXPECT_FALSE(lines[0].contains("t")); // no runtime was live
    EXPECT_EQ(lines[1]["params"].dump(), R"({"score":1000000,"levelId":"a\"b"})");
    EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 1.25);
    std::filesystem::remove_all(folder);
}

TEST(JsonLinesAnalyticsClientTest, WriteBrokenTextWithReplacementCharacters)
{
    const auto folder = FreshFolder("utf8");
    JsonLinesAnalyticsClient client(folder);
    client.LogEvent("bad\xff", {AnalyticsParameter::Text("name", std::string("x\xc3"))});
    const auto lines = ReadLines(client.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "bad\xef\xbf\xbd");
    EXPECT_EQ(lines[0]["params"]["name"], "x\xef\xbf\xbd");
    std::filesystem::remove_all(folder);
}

TEST(JsonLinesAnalyticsClientTest, ThrowNamingTheFileWhenItCannotBeWritten)
{
    const auto folder = FreshFolder("blocked");
    std::filesystem::create_directories(folder);
    // A folder where the file should be: it cannot be opened for writing.
    std::filesystem::create_directories(folder / JsonLinesAnalyticsClient::FileName);
    JsonLinesAnalyticsClient client(folder);
    try
    {
        client.LogEvent("x");
        FAIL() << "expected a failure";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("analytics.jsonl"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
}

// A crash or a full disk cut the last line short: it is cut off before the next line goes on, so the next
// event is not glued onto it.
TEST(JsonLinesAnalyticsClientTest, CutAPartialLastLineOffBeforeAppending)
{
    const auto folder = FreshFolder("mend");
    std::filesystem::create_directories(folder);
    const auto file = folder / JsonLinesAnalyticsClient::FileName;
    const struct
    {
        const char* Before;
        std::size_t WholeLines;
    } cases[] = {
        {"{\"event\":\"a\",\"params\":{}}\n{\"event\":\"level_st", 1},
        {"{\"event\":\"level_st", 0},
        {"{\"event\":\"a\",\"params\":{}}\n", 1},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Before);
        Files::WriteText(file, c.Before);
        JsonLinesAnalyticsClient client(folder);
        client.LogEvent(AnalyticsNames::EventLevelStart, AnalyticsNames::ParameterLevel, 3);
        const auto lines = ReadLines(file); // every line parses
        ASSERT_EQ(lines.size(), c.WholeLines + 1);
        EXPECT_EQ(lines.back()["event"], "level_start");
    }
    std::filesystem::remove_all(folder);
}

// A write that goes through in part (the file size limit, like a full disk, cuts it) is reported and
// taken back: the file keeps whole lines only.
TEST(JsonLinesAnalyticsClientTest, ReportAShortWriteAndKeepWholeLines)
{
    const auto folder = FreshFolder("short");
    std::filesystem::create_directories(folder);
    const auto file = folder / JsonLinesAnalyticsClient::FileName;
    Files::WriteText(file, "{\"event\":\"a\",\"params\":{}}\n");
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Beyond the limit a write fails with EFBIG instead of raising SIGXFSZ.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{std::filesystem::file_size(file) + 10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        JsonLinesAnalyticsClient client(folder);
        try
        {
            client.LogEvent(AnalyticsNames::EventLevelStart, AnalyticsNames::ParameterLevel, 3);
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            ::_exit(what.find("write failed after 10 of") != std::string::npos ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure reported, 2: not as a short write";
    EXPECT_EQ(ReadLines(file).size(), 1u);
    std::filesystem::remove_all(folder);
}
