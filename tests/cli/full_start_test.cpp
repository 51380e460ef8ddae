// A full start through the headless runner: loader scene, late-loader scene, "Main", with the remote
// configuration deciding when "Main" may come in and which levels it plays.
#include "app/cli/simulate.h"
#include "engine/storage/json.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace
{
namespace fs = std::filesystem;
using Engine::Json;

// An output stream that hands each trace line to a callback the moment the runner writes it, so a test can
// act at a known point of game time.
class LineWatcher : public std::streambuf
{
public:
    // The callback runs inside the runner's own write, so whatever it changes is in place before
    // the runner goes on.
    explicit LineWatcher(std::function<void(const Json&)> onLine) : m_OnLine(std::move(onLine)) {}
    // Holds the completed lines in order; text after the last newline stays in m_Line and is not
    // parsed.
    std::vector<Json> Lines;

protected:
    // No put area is ever set up, so each character written to the stream arrives here one by one.
    // That makes the newline visible at the moment it is written, with no buffering delay.
    int overflow(int c) override
    {
        // Zero is a value other than eof, which is how a stream buffer reports success when there
        // is no character to store.
        if (c == traits_type::eof())
            return 0;
        if (c != '\n')
        {
            m_Line.push_back(static_cast<char>(c));
            return c;
        }
        Lines.push_back(Json::parse(m_Line));
        // The line is stored and the buffer emptied before the callback runs, so the callback sees
        // a finished state and the next line starts from nothing.
        m_Line.clear();
        m_OnLine(Lines.back());
        return c;
    }

private:
    std::function<void(const Json&)> m_OnLine;
    std::string m_Line;
};

struct FullStartTest : ::testing::Test
{
    TestSupport::TempDir Temp{"full-start"};
    // Refers to the path inside Temp, so Temp has to be declared first.
    const fs::path& Dir = Temp.Path();

    // Writing the same name again replaces the content that a running simulation will read next;
    // EveryFetchReadsTheRemoteFileAgain depends on this.
    std::string Write(const std::string& name, const std::string& text) const
    {
        return Temp.Write(name, text);
    }
    // Collects the whole trace after the run has ended. The exit code is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value; a failed run therefore
    // still hands back the lines it wrote.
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
    // Strings come back without quotes and other values as their JSON text, so a number 3 becomes
    // "3". The field is read only on records whose ev matches, so other kinds of record need not
    // have it.
    static std::vector<std::string> Values(const std::vector<Json>& trace, const std::string& ev,
                                           const std::string& field)
    {
        std::vector<std::string> out;
        for (const Json& r : trace)
            if (r["ev"] == ev)
                out.push_back(r[field].is_string() ? r[field].get<std::string>() : r[field].dump());
        return out;
    }
    // Gives the position of the first match, or -1 if there is none. Positions follow the order of
    // writing, so comparing two of them compares which event came first.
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
    // A trace without "Main" fails here too: main would be -1, which no activate index of 0 or
    // more is below.
    EXPECT_LT(activate, main) << "the main scene comes in only after the first fetch";
    EXPECT_EQ(Values(trace, "level", "name"), std::vector<std::string>{"level01"});
}

TEST_F(FullStartTest, WithoutTheServiceMainComesInAtOnceWithTheFallbacks)
{
    const auto trace = Run({"--full", "--no-remote", "--seconds", "3"});
    // The absence of any remote action shows that the service is really off, and that the scenes
    // below do not wait for a fetch.
    EXPECT_TRUE(Values(trace, "remote", "action").empty());
    EXPECT_EQ(Values(trace, "scene", "name"), (std::vector<std::string>{"Loader", "LateLoader", "Main"}));
    EXPECT_EQ(Values(trace, "stage", "stage"),
              (std::vector<std::string>{"LateLoaderScene", "FadingOut", "Complete"}));
}

TEST_F(FullStartTest, RemovedLevelsFromTheRemoteFileTakeEffectInMain)
{
    // The list mixes a semicolon, a comma with a space, and a word that is not an index. Playing
    // level03 requires both numbers to be read despite that.
    const std::string remote = Write("remote.json", R"({"removed_levels": "0;1, word"})");
    const auto trace = Run({"--full", "--remote-config", remote, "--seconds", "3"});
    EXPECT_EQ(Values(trace, "level", "name"), std::vector<std::string>{"level03"})
        << "levels 0 and 1 are taken out, so index 0 of what is left is the third level";
}

TEST_F(FullStartTest, BadServiceArgumentsStopBeforeAnyTrace)
{
    // The cases are valid JSON of the wrong kind, JSON cut short, a file that does not exist, a
    // value that is not a number, two options that contradict each other, and an option without
    // its value.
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
        // Arguments are judged before the game starts: exit code 2, a reason on the error stream
        // and not one trace line. The last argument labels the failing case.
        EXPECT_EQ(Cli::Simulate(args, out, err), 2) << args.back();
        EXPECT_TRUE(out.str().empty());
        EXPECT_FALSE(err.str().empty());
    }
}

TEST_F(FullStartTest, EveryFetchReadsTheRemoteFileAgain)
{
    // The file changes while the game runs: after the first activation it becomes a list (the refetch 600 s
    // later fails and says so), and after that warning it is good again (the next refetch activates it).
    const std::string remote = Write("remote.json", R"({"level_to_rate": 3})");
    // Each reaction rewrites the file well before the next fetch reads it. The second activation
    // puts the list back as well, but that comes after 1200 s and the run ends at 1250 s, before
    // another refetch is due.
    LineWatcher watcher(
        [&](const Json& line)
        {
            if (line["ev"] == "remote" && line["action"] == "activate")
                Write("remote.json", "[1]");
            else if (line["ev"] == "log" && line["level"] == "warning")
                Write("remote.json", R"({"level_to_rate": 4})");
        });
    std::ostream out(&watcher);
    std::ostringstream err;
    // 1250 s leaves room for the first fetch and the refetches at about 600 s and 1200 s, each of
    // which gives two events, hence the six expected below.
    ASSERT_EQ(
        Cli::Simulate({"--full", "--remote-config", remote, "--seconds", "1250", "--dt", "0.1"}, out, err), 0)
        << err.str();

    std::vector<std::pair<double, std::string>> events; // remote actions and log lines, with their time
    for (const Json& r : watcher.Lines)
        if (r["ev"] == "remote")
            events.emplace_back(r["t"].get<double>(), r["action"].get<std::string>());
        else if (r["ev"] == "log" && r["level"] == "warning")
            events.emplace_back(r["t"].get<double>(),
                                r["level"].get<std::string>() + ": " + r["text"].get<std::string>());
    // This has to stop the test on a mismatch, since the loop indexes expected by the event's
    // position and the time checks read events[4].
    ASSERT_EQ(events.size(), 6u) << watcher.Lines.size();
    const std::vector<std::string> expected = {
        "fetch", "activate",
        "fetch", "warning: Remote configuration: " + remote + ": not a JSON object of key to value",
        "fetch", "activate"};
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].second, expected[i]) << "at " << events[i].first;
    EXPECT_LT(events[1].first, 1.0);
    // Only lower bounds are checked for the refetches, because a fetch falls on a step of 0.1 s
    // and may start slightly after the full interval.
    EXPECT_GE(events[2].first, 600.0);
    EXPECT_GE(events[4].first, 1200.0);
}

TEST_F(FullStartTest, ARunWithARemoteFileReplaysTheSame)
{
    // The file is read on a worker thread; the trace must still not depend on when that read ends.
    const std::string remote = Write("remote.json", R"({"removed_levels": "0", "ads_cooldown": 15})");
    // 660 s takes the run past the refetch at 600 s, so the comparison covers a read at the start
    // and one in the middle of play.
    const std::vector<std::string> args = {"--full", "--remote-config", remote, "--seconds", "660", "--dt",
                                           "0.05"};
    const auto first = Run(args);
    // Without any remote action the runs could match simply because no file was read, and the
    // comparison would prove nothing.
    ASSERT_FALSE(Values(first, "remote", "action").empty());
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(Run(args), first) << "run " << run;
}
