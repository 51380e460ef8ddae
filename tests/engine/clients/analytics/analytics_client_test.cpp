// The analytics clients: the recorder and the JSON-lines file.
#include "app/native/json_lines_analytics_client.h"
#include "engine/clients/analytics/analytics_names.h"
#include "engine/clients/analytics/analytics_service.h"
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
// Gives each test its own folder under the system's temporary directory and deletes what an
// earlier run left there. The folder is not created again here, and the same name always yields
// the same path, so two tests that might run at once need different names.
std::filesystem::path FreshFolder(const std::string& name)
{
    auto folder = std::filesystem::temp_directory_path() / ("glidepot_analytics_" + name);
    std::filesystem::remove_all(folder);
    return folder;
}
} // namespace

TEST(AnalyticsClientTest, EveryFormOfLogEventIsRecordedWithItsParametersInOrder)
{
    RecordingAnalyticsClient client;
    client.LogEvent("plain");
    client.LogEvent("one", "level", -7);
    // The score lies beyond the 32-bit range, so the comparison below fails if a parameter's
    // integer is narrowed anywhere on its way into the record.
    client.LogEvent("list",
                    {AnalyticsParameter::Int("score", 5000000000LL), AnalyticsParameter::Text("id", "L7")});

    // An assertion rather than an expectation, because the lines below index the list and would
    // read past its end if an event were missing.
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
    // Room for two events: after a, b and c the oldest one, a, has gone and b, c remain.
    RecordingAnalyticsClient client(2);
    client.LogEvent("a");
    client.LogEvent("b");
    client.LogEvent("c");
    EXPECT_EQ(client.Names(), (std::vector<std::string>{"b", "c"}));

    client.SetFailure("service down");
    // The throwing call must leave no record. Had d been kept, the final list would read d, e;
    // instead e pushes out b and leaves c, e.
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
    service.SetClient(std::make_shared<Native::JsonLinesAnalyticsClient>(FreshFolder("service")));
    // Recorder() answers null while another kind of client is installed, so callers must check it
    // before use.
    EXPECT_EQ(service.Recorder(), nullptr);
    service.SetClient(nullptr);
    EXPECT_NE(service.Recorder(), nullptr);
}
