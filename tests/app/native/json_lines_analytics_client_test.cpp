// The desktop's analytics file: one JSON object a line, appended across clients, never failing on broken
// text, and failing loudly naming the file when it cannot be written.
#include "app/native/json_lines_analytics_client.h"
#include "engine/clients/analytics/analytics_names.h"
#include "engine/core/runtime.h"
#include "engine/storage/json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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
