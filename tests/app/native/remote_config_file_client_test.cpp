// The file client: a JSON object of key to value read on a worker thread, with the result applied and
// the completion run on the main thread; bad files fail the fetch and keep the values in force.
#include "app/native/remote_config_file_client.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace
{

using namespace Engine;
using namespace std::chrono_literals;
using namespace Native;

// Gives each test an empty folder and a runtime whose frames the test steps by hand. Fetch
// completions arrive during Step, so a test that never steps never sees its fetch complete.
// Clients are locals of the test bodies and so are destroyed before the runtime they refer to.
class RemoteConfigFileClientTest : public ::testing::Test
{
protected:
    std::filesystem::path m_Folder;
    Runtime m_Runtime;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and a hash of the thread id keep tests from sharing a folder.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("glidepot-remote-config-" + std::string(info->name()) + "-" +
                    std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
        // A run that was cut short may have left files under the same name, and a leftover
        // remote.json would change what a missing-file case sees.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = m_Folder / name;
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the path is handed to a client. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Steps frames of no length until the fetch has completed (the worker takes real time).
    bool FetchAndWait(IRemoteConfigClient& client)
    {
        // Captured by reference, which works because the completion is expected during a Step
        // below, while this frame is still alive.
        bool done = false;
        client.Fetch(0s, [&] { done = true; });
        // Bounded so that a lost completion fails the test instead of hanging it: 5000 rounds with
        // a 1 ms sleep give the worker at least five seconds.
        for (int i = 0; i < 5000 && !done; ++i)
        {
            m_Runtime.Step(0.0);
            if (!done)
                std::this_thread::sleep_for(1ms);
        }
        return done;
    }
};

TEST_F(RemoteConfigFileClientTest, ReadsAnObjectOfKeyToValue)
{
    FileRemoteConfigClient client(m_Runtime,
                                  Write("remote.json", R"({"ads_cooldown": 5, "removed_levels": "1,2"})"));
    // Stays empty until the callback runs, so the comparison below also fails if no answer came by
    // the first frame.
    std::optional<RemoteConfigDependencyStatus> status;
    client.CheckDependencies([&](RemoteConfigDependencyStatus s) { status = s; });
    m_Runtime.Step(0.0);
    EXPECT_EQ(status, RemoteConfigDependencyStatus::Available);
    ASSERT_TRUE(FetchAndWait(client));
    EXPECT_EQ(client.LastFetchInfo().Status, RemoteConfigFetchStatus::Success);
    // Fetched values are put in force by Activate, so the values are read only after it.
    ASSERT_TRUE(client.Activate());
    EXPECT_EQ(client.GetValue("ads_cooldown")->AsInt64(), 5);
    EXPECT_EQ(client.GetValue("removed_levels")->AsString(), "1,2");
}

// Each case first puts a good value in force, then swaps the file under the same client and
// fetches again. The second fetch must fail with one warning, and the value from the first must
// survive.
TEST_F(RemoteConfigFileClientTest, BadFilesFailTheFetchAndKeepTheValuesInForce)
{
    // The big file is valid JSON, 11 bytes longer than the limit (9 before the padding and 2
    // after), so only its size can get it refused. The deep one has balanced brackets, so only its
    // nesting can. "42" parses too, but is no object.
    const struct
    {
        const char* Name;
        std::optional<std::string> Text; // none: the file does not exist
        // Words the warning must contain, so that a file refused for the wrong reason fails the
        // case.
        const char* Problem;
    } cases[] = {
        {"missing.json", std::nullopt, "No such file or directory"},
        // Neither hangs the reading thread nor is read whole (the pipe last: it stays in place).
        {"big.json", "{\"pad\": \"" + std::string(MaxRemoteConfigBytes, ' ') + "\"}", "larger than"},
        {"empty.json", "", "not valid JSON"},
        {"broken.json", "{\"ads_cooldown\": ", "not valid JSON"},
        {"list.json", "[1, 2, 3]", "not a JSON object"},
        {"number.json", "42", "not a JSON object"},
        // Reading such a value as text would recurse once per level and overflow the stack.
        {"deep.json", "{\"removed_levels\":" + std::string(90000, '[') + std::string(90000, ']') + "}",
         "nested deeper than 64 levels"},
        {"pipe", std::nullopt, "not a regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path good = Write("good.json", R"({"level_to_rate": 3})");
        const std::filesystem::path bad = m_Folder / c.Name;
        if (c.Text)
            Write(c.Name, *c.Text);
        const std::filesystem::path current = m_Folder / "current.json";
        // Overwriting is needed because the previous case may have left its bad file at this path.
        std::filesystem::copy_file(good, current, std::filesystem::copy_options::overwrite_existing);
        FileRemoteConfigClient client(m_Runtime, current);
        ASSERT_TRUE(FetchAndWait(client));
        ASSERT_TRUE(client.Activate());

        // The client keeps the path, not the file, so what is put here next is what its second
        // fetch meets. With no text and no pipe the path simply stays empty, which is the
        // missing-file case.
        std::filesystem::remove(current);
        if (c.Text)
            std::filesystem::copy_file(bad, current);
        else if (std::string(c.Name) == "pipe")
        {
            // Nothing ever opens the pipe for writing, so a plain blocking open for reading would
            // wait forever.
            ASSERT_EQ(::mkfifo(current.c_str(), 0600), 0);
        }
        // Installed after the good fetch, so the count of one line below covers the failing fetch
        // alone.
        MemorySink lines;
        Log::ScopedSink scoped(lines);
        // The warning is expected, so it is kept off the test's output and read from the sink
        // instead; stderr is switched back on right after the fetch.
        Log::SetStderr(false);
        ASSERT_TRUE(FetchAndWait(client));
        Log::SetStderr(true);
        EXPECT_EQ(client.LastFetchInfo().Status, RemoteConfigFetchStatus::Failure);
        // The failed fetch left nothing new to activate, and the 3 from the good file must still
        // be served.
        EXPECT_FALSE(client.Activate());
        EXPECT_EQ(client.GetValue("level_to_rate")->AsInt64(), 3);
        ASSERT_EQ(lines.Lines.size(), 1u);
        EXPECT_EQ(lines.Lines[0].Level, LogLevel::Warning);
        EXPECT_NE(lines.Lines[0].Text.find(current.string()), std::string::npos) << lines.Lines[0].Text;
        EXPECT_NE(lines.Lines[0].Text.find(c.Problem), std::string::npos) << lines.Lines[0].Text;
    }
}

TEST_F(RemoteConfigFileClientTest, ReadsOnAWorkerThreadAndCompletesOnTheMainThread)
{
    // Written on the worker and read here only after done is true, when the worker's result has
    // already been handed over. It starts as the id of no thread, which is how a reader that never
    // ran is told apart.
    std::thread::id readOn;
    // This constructor takes a name and a reading function instead of a path, so a test can decide
    // what a read does and when it ends.
    FileRemoteConfigClient client(m_Runtime, "scripted source",
                                  [&]
                                  {
                                      readOn = std::this_thread::get_id();
                                      return std::optional<std::string>(R"({"a": 1})");
                                  });
    std::thread::id completedOn;
    bool done = false;
    client.Fetch(0s,
                 [&]
                 {
                     completedOn = std::this_thread::get_id();
                     done = true;
                 });
    for (int i = 0; i < 5000 && !done; ++i)
    {
        m_Runtime.Step(0.0);
        if (!done)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(done);
    // The runtime's main thread must be the one running this test, or the comparisons below would
    // say nothing about where the completion ran.
    const std::thread::id mainThread = m_Runtime.MainThread().MainThreadId();
    EXPECT_EQ(mainThread, std::this_thread::get_id());
    EXPECT_NE(readOn, std::thread::id());
    EXPECT_NE(readOn, mainThread);
    EXPECT_EQ(completedOn, mainThread);
}

TEST_F(RemoteConfigFileClientTest, ReaderThatThrowsFailsTheFetch)
{
    // The exception is thrown on the worker, where one that escaped the thread would end the whole
    // process. It has to come back as an ordinary failed fetch, with the source's name and the
    // exception's text in the warning.
    FileRemoteConfigClient client(m_Runtime, "throwing source",
                                  []() -> std::optional<std::string>
                                  { throw std::runtime_error("disk gone"); });
    MemorySink lines;
    Log::ScopedSink scoped(lines);
    Log::SetStderr(false);
    ASSERT_TRUE(FetchAndWait(client));
    Log::SetStderr(true);
    EXPECT_EQ(client.LastFetchInfo().Status, RemoteConfigFetchStatus::Failure);
    EXPECT_TRUE(lines.Contains(LogLevel::Warning, "throwing source: disk gone"));
}

// Two promises fix the order: the first tells that the read has begun, the second lets it end. The
// gate is therefore never opened before the worker is inside the reader.
TEST_F(RemoteConfigFileClientTest, DestroyingTheClientWaitsForAReadInFlightAndDropsItsResult)
{
    std::promise<void> started;
    std::promise<void> gate;
    // A shared future can be copied into the reader, which a plain one cannot.
    std::shared_future<void> gateOpen = gate.get_future().share();
    auto client = std::make_unique<FileRemoteConfigClient>(m_Runtime, "slow source",
                                                           [&started, gateOpen]
                                                           {
                                                               started.set_value();
                                                               gateOpen.wait();
                                                               return std::optional<std::string>("{}");
                                                           });
    bool called = false;
    client->Fetch(0s, [&] { called = true; });
    // Needs a thread of its own because the reset below blocks this one until the read ends;
    // opening the gate after the reset on the same thread would deadlock.
    std::thread opener(
        [&]
        {
            started.get_future().wait();
            gate.set_value();
        });
    client.reset(); // returns only once the worker has finished
    opener.join();
    // Gives a completion that was queued despite the destruction its chance to run, so that the
    // check below would catch it.
    m_Runtime.Step(0.0);
    EXPECT_FALSE(called);
}

// The opposite order to the test before: here the runtime goes first and the client outlives it.
// The gate opens only after the runtime is destroyed, so a runtime that waited for the read in its
// destructor would hang here.
TEST(RemoteConfigFileClientTeardownTest, ARuntimeThatEndsDuringAReadIsNotReachedByIt)
{
    std::promise<void> gate;
    std::shared_future<void> gateOpen = gate.get_future().share();
    // Atomic because the worker sets it while no runtime is left to hand anything over.
    std::atomic<bool> readFinished{false};
    bool called = false;
    // Declared outside the block so that the client is still alive when the runtime is destroyed.
    std::shared_ptr<FileRemoteConfigClient> client;
    {
        Runtime rt;
        client = std::make_shared<FileRemoteConfigClient>(rt, "slow source",
                                                          [gateOpen, &readFinished]
                                                          {
                                                              gateOpen.wait();
                                                              readFinished = true;
                                                              return std::optional<std::string>("{}");
                                                          });
        client->Fetch(0s, [&] { called = true; });
    }
    // The runtime and its queue are gone; the worker's result must go nowhere.
    gate.set_value();
    // Waits for the worker, so readFinished is settled before it is checked; it also shows that
    // the read did run to its end and was not skipped.
    client.reset();
    EXPECT_TRUE(readFinished);
    EXPECT_FALSE(called);
}

TEST(RemoteConfigFileClientServiceTest, RemoteConfigFromFileServesThatFile)
{
    Runtime rt;
    // This test has no fixture folder, so it makes its own file name from the thread id and
    // removes the file itself.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("glidepot-remote-config-service-" +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".json");
    std::ofstream(path) << R"({"level_to_rate": 9})";
    rt.Service<RemoteConfigService>().SetFactory(RemoteConfigFromFile(path));
    std::shared_ptr<IRemoteConfigClient> client = rt.Service<RemoteConfigService>().CreateClient();
    // Checks the type behind the interface, so a client of another kind cannot pass by chance.
    ASSERT_NE(dynamic_cast<FileRemoteConfigClient*>(client.get()), nullptr);
    bool done = false;
    client->Fetch(0s, [&] { done = true; });
    for (int i = 0; i < 5000 && !done; ++i)
    {
        rt.Step(0.0);
        if (!done)
            std::this_thread::sleep_for(1ms);
    }
    // Removed before the checks below, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(done);
    ASSERT_TRUE(client->Activate());
    EXPECT_EQ(client->GetValue("level_to_rate")->AsInt64(), 9);
}

} // namespace

namespace
{

// The option turns a missing file into an empty set of values, which is a success without keys. It
// does not excuse a file that exists but cannot be read as an object.
TEST_F(RemoteConfigFileClientTest, AMissingFileReadsAsEmptyOnlyWhenAskedAndABadOneFailsEitherWay)
{
    const struct
    {
        const char* Name;
        std::optional<std::string> Text; // none: the file does not exist
        bool MissingFileIsEmpty;
        RemoteConfigFetchStatus Status;
        std::optional<std::int64_t> LevelToRate; // after activation
    } cases[] = {
        {"missing, required", std::nullopt, false, RemoteConfigFetchStatus::Failure, std::nullopt},
        {"missing, optional", std::nullopt, true, RemoteConfigFetchStatus::Success, std::nullopt},
        {"present, optional", R"({"level_to_rate": 4})", true, RemoteConfigFetchStatus::Success, 4},
        {"broken, optional", "{\"level_to_rate\": ", true, RemoteConfigFetchStatus::Failure, std::nullopt},
        {"list, optional", "[4]", true, RemoteConfigFetchStatus::Failure, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path path = m_Folder / "remote.json";
        // Clears what the previous case wrote, since all cases share one path.
        std::filesystem::remove(path);
        if (c.Text)
            Write("remote.json", *c.Text);
        // A new client for each case, so no value activated earlier can hide a failed fetch.
        FileRemoteConfigClient client(m_Runtime, path,
                                      RemoteConfigFileOptions{.MissingFileIsEmpty = c.MissingFileIsEmpty});
        MemorySink lines;
        Log::ScopedSink scoped(lines);
        Log::SetStderr(false);
        ASSERT_TRUE(FetchAndWait(client));
        Log::SetStderr(true);
        EXPECT_EQ(client.LastFetchInfo().Status, c.Status);
        // Holds both ways: a success logs nothing, including the optional missing file, and a
        // failure has to log something.
        EXPECT_EQ(lines.Lines.empty(), c.Status == RemoteConfigFetchStatus::Success);
        EXPECT_EQ(client.Activate(), c.Status == RemoteConfigFetchStatus::Success);
        const auto value = client.GetValue("level_to_rate");
        // A key that is absent and a file that was refused both end as no value, so the status
        // above is what tells them apart.
        EXPECT_EQ(value ? value->AsInt64() : std::nullopt, c.LevelToRate);
    }
}

// One client lives through all the steps, so each must replace the values of the one before. In
// the last step the file is gone, and the 45 has to vanish with it instead of staying in force.
TEST_F(RemoteConfigFileClientTest, EveryFetchReadsTheFileAgainAsItComesAndGoes)
{
    const std::filesystem::path path = m_Folder / "remote.json";
    FileRemoteConfigClient client(m_Runtime, path, RemoteConfigFileOptions{.MissingFileIsEmpty = true});
    const struct
    {
        const char* Step;
        std::optional<std::string> Text;
        std::optional<std::int64_t> AdsCooldown;
    } steps[] = {
        {"not there yet", std::nullopt, std::nullopt},
        {"written", R"({"ads_cooldown": 5})", 5},
        {"changed", R"({"ads_cooldown": 45})", 45},
        {"removed again", std::nullopt, std::nullopt},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.Step);
        std::filesystem::remove(path);
        if (s.Text)
            Write("remote.json", *s.Text);
        ASSERT_TRUE(FetchAndWait(client));
        ASSERT_EQ(client.LastFetchInfo().Status, RemoteConfigFetchStatus::Success);
        ASSERT_TRUE(client.Activate());
        const auto value = client.GetValue("ads_cooldown");
        EXPECT_EQ(value ? value->AsInt64() : std::nullopt, s.AdsCooldown);
    }
    // One read for each of the four fetches, those that found no file included, so no result came
    // from an earlier read.
    EXPECT_EQ(client.SourceReadCount(), std::size(steps));
}

// With AwaitReads a single frame must be enough, although the read sleeps for 30 ms. That is why
// this test steps once by hand instead of using FetchAndWait, whose repeated frames would hide a
// late completion.
TEST_F(RemoteConfigFileClientTest, AwaitedReadsCompleteAtTheNextFrameHoweverSlowTheWorker)
{
    // A slow source: without waiting, the first frames after the fetch would come before its result.
    std::thread::id readOn;
    FileRemoteConfigClient client(m_Runtime, "slow source",
                                  [&readOn]
                                  {
                                      readOn = std::this_thread::get_id();
                                      std::this_thread::sleep_for(30ms);
                                      return std::optional<std::string>(R"({"a": 1})");
                                  },
                                  {.AwaitReads = true});
    bool done = false;
    client.Fetch(0s, [&] { done = true; });
    EXPECT_FALSE(done) << "completions never run inside the call";
    m_Runtime.Step(0.0);
    EXPECT_TRUE(done);
    EXPECT_NE(readOn, std::thread::id());
    EXPECT_NE(readOn, std::this_thread::get_id()) << "the read still runs on the worker";
}

} // namespace
