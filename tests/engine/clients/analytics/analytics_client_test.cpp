// The analytics clients: the recorder and the JSON-lines file.
#include "engine/clients/analytics/analytics_names.h"
#include "engine/clients/analytics/analytics_service.h"
#include "engine/clients/analytics/json_lines_analytics_client.h"
#include "engine/clients/analytics/recording_analytics_client.h"
#include "engine/core/runtime.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Engine;

namespace
{
// Deletes what an earlier run left under this name but does not create the folder again, so a
// client given the path starts with no file to append to. Each caller passes a different name,
// which keeps the tests off each other's files.
std::filesystem::path FreshFolder(const std::string& name)
{
    auto folder = std::filesystem::temp_directory_path() / ("glidepot_analytics_" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

// Each line is parsed by itself, so an event spread over two lines, or a blank line, throws in
// parse and fails the test. A missing file gives an empty list, which is why callers assert the
// size before they index.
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

TEST(AnalyticsClientTest, EveryFormOfLogEventIsRecordedWithItsParametersInOrder)
{
    RecordingAnalyticsClient client;
    client.LogEvent("plain");
    client.LogEvent("one", "level", -7);
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so it comes back intact
    // only if integers are kept in 64 bits.
    client.LogEvent("list",
                    {AnalyticsParameter::Int("score", 5000000000LL), AnalyticsParameter::Text("id", "L7")});

    ASSERT_EQ(client.Events().size(), 3u);
    EXPECT_EQ(client.Events()[0], (AnalyticsEvent{"plain", {}}));
    EXPECT_EQ(client.Events()[1], (AnalyticsEvent{"one", {AnalyticsParameter::Int("level", -7)}}));
    const AnalyticsEvent& list = client.Events()[2];
    ASSERT_EQ(list.Parameters.size(), 2u);
    EXPECT_EQ(list.Parameters[0].Name, "score");
    EXPECT_EQ(list.Parameters[0].IntValue(), 5000000000LL);
    EXPECT_FALSE(list.Parameters[1].IsInt());
    EXPECT_EQ(list.Find("id")->TextValue(), "L7");
    EXPECT_EQ(list.Find("missing"), nullptr);
}

TEST(AnalyticsClientTest, RecorderDropsTheOldestPastItsCapacityAndFailsOnRequest)
{
    // With room for two, a, b and c leave b and c: the oldest goes, not the newcomer.
    RecordingAnalyticsClient client(2);
    client.LogEvent("a");
    client.LogEvent("b");
    client.LogEvent("c");
    EXPECT_EQ(client.Names(), (std::vector<std::string>{"b", "c"}));

    client.SetFailure("service down");
    // The event that throws is not recorded. Had "d" been kept, the final list would be d and e
    // instead of c and e.
    EXPECT_THROW(client.LogEvent("d"), std::runtime_error);
    client.SetFailure(std::nullopt);
    client.LogEvent("e");
    EXPECT_EQ(client.Names(), (std::vector<std::string>{"c", "e"}));
}

TEST(AnalyticsClientTest, ServiceStartsWithARecorderAndPutsOneBackForNull)
{
    Runtime rt;
    auto& service = rt.Service<AnalyticsService>();
    ASSERT_NE(service.Recorder(), nullptr);
    service.SetClient(std::make_shared<JsonLinesAnalyticsClient>(FreshFolder("service")));
    // Recorder() is null while the current client is of another kind, so callers have to check it
    // before use.
    EXPECT_EQ(service.Recorder(), nullptr);
    service.SetClient(nullptr);
    EXPECT_NE(service.Recorder(), nullptr);
}

TEST(AnalyticsClientTest, JsonLinesAppendOneObjectPerEventAcrossClients)
{
    const auto folder = FreshFolder("append");
    {
        // This client logs before the test makes a Runtime, so its line carries no "t". The scope
        // ends it before a second client opens the same file, which must add to the file and not
        // truncate it.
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
    // Comparing the dumped text also pins the order and the escaping: "score" stays ahead of
    // "levelId" as it was passed, where sorted keys would swap them.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"score":1000000,"levelId":"a\"b"})");
    EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 1.25);
    std::filesystem::remove_all(folder);
}

TEST(AnalyticsClientTest, JsonLinesWriteBrokenTextWithReplacementCharacters)
{
    const auto folder = FreshFolder("utf8");
    JsonLinesAnalyticsClient client(folder);
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that ends here too
    // early. Each becomes U+FFFD, the bytes ef bf bd, and the line still parses.
    client.LogEvent("bad\xff", {AnalyticsParameter::Text("name", std::string("x\xc3"))});
    const auto lines = ReadLines(client.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "bad\xef\xbf\xbd");
    EXPECT_EQ(lines[0]["params"]["name"], "x\xef\xbf\xbd");
    std::filesystem::remove_all(folder);
}

TEST(AnalyticsClientTest, JsonLinesThrowNamingTheFileWhenItCannotBeWritten)
{
    const auto folder = FreshFolder("blocked");
    std::filesystem::create_directories(folder);
    // A folder where the file should be: it cannot be opened for writing.
    std::filesystem::create_directories(folder / JsonLinesAnalyticsClient::FileName);
    JsonLinesAnalyticsClient client(folder);
    // Caught by hand because the message has to be examined. FAIL returns from the test at once,
    // so the folder then stays until FreshFolder removes it in the next run.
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
