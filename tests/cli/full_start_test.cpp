// A full start through the headless runner: loader scene, late-loader scene, "Main", with the remote
// configuration deciding when "Main" may come in and which levels it plays.
#include "app/cli/simulate.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using Json = nlohmann::json;

struct FullStartTest : ::testing::Test
{
    TestSupport::TempDir Temp{"full-start"};
    const fs::path& Dir = Temp.Path();

    std::string Write(const std::string& name, const std::string& text) const
    {
        return Temp.Write(name, text);
    }
    std::vector<Json> Run(std::vector<std::string> args) const
    {
        std::ostringstream out, err;
        const int code = Cli::Simulate(args, out, err);
        EXPECT_EQ(code, 0) << err.str();
        std::vector<Json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    static std::vector<std::string> Values(const std::vector<Json>& trace, const std::string& ev,
                                           const std::string& field)
    {
        std::vector<std::string> out;
        for (const Json& r : trace)
            if (r["ev"] == ev)
                out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
        return out;
    }
    static std::ptrdiff_t IndexOf(const std::vector<Json>& trace, const std::string& ev,
                                  const std::string& field, const std::string& value)
    {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i]["ev"] == ev && trace[i][field] == value)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
};
} // namespace

TEST_F(FullStartTest, StagesComeOnceInOrderAndMainWaitsForTheFirstFetch)
{
    const auto trace = Run({"--full", "--seconds", "3"});
    EXPECT_EQ(Values(trace, "stage", "stage"),
              (std::vector<std::string>{"LateLoaderScene", "FadingOut", "Complete"}));
    EXPECT_EQ(Values(trace, "scene", "name"), (std::vector<std::string>{"Loader", "LateLoader", "Main"}));
    const auto activate = IndexOf(trace, "remote", "action", "activate");
    const auto main = IndexOf(trace, "scene", "name", "Main");
    ASSERT_GE(activate, 0);
    EXPECT_LT(activate, main) << "the main scene comes in only after the first fetch";
    EXPECT_EQ(Values(trace, "level", "name"), std::vector<std::string>{"level01"});
}

TEST_F(FullStartTest, WithoutTheServiceMainComesInAtOnceWithTheFallbacks)
{
    const auto trace = Run({"--full", "--no-remote", "--seconds", "3"});
    EXPECT_TRUE(Values(trace, "remote", "action").empty());
    EXPECT_EQ(Values(trace, "scene", "name"), (std::vector<std::string>{"Loader", "LateLoader", "Main"}));
    EXPECT_EQ(Values(trace, "stage", "stage"),
              (std::vector<std::string>{"LateLoaderScene", "FadingOut", "Complete"}));
}

TEST_F(FullStartTest, RemovedLevelsFromTheRemoteFileTakeEffectInMain)
{
    const std::string remote = Write("remote.json", R"({"removed_levels": "0;1, word"})");
    const auto trace = Run({"--full", "--remote-config", remote, "--seconds", "3"});
    EXPECT_EQ(Values(trace, "level", "name"), std::vector<std::string>{"level03"})
        << "levels 0 and 1 are taken out, so index 0 of what is left is the third level";
}

TEST_F(FullStartTest, BadServiceArgumentsStopBeforeAnyTrace)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--full", "--remote-config", Write("list.json", "[1, 2]")},
        {"--full", "--remote-config", Write("broken.json", "{\"ads_cooldown\": ")},
        {"--full", "--remote-config", (Dir / "missing.json").string()},
        {"--full", "--ads", "fill=lots"},
        {"--full", "--no-remote", "--remote-config", "x.json"},
        {"--remote-config"},
    };
    for (const auto& args : cases)
    {
        std::ostringstream out, err;
        EXPECT_EQ(Cli::Simulate(args, out, err), 2) << args.back();
        EXPECT_TRUE(out.str().empty());
        EXPECT_FALSE(err.str().empty());
    }
}
