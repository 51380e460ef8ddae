// The file-backed key-value store: atomic saves and recovery from a bad file.
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{
struct StoreTest : ::testing::Test
{
    fs::path Dir =
        fs::temp_directory_path() / ("glidepot-kv-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path File = Dir / "prefs.json";
    MemorySink Lines;
    StoreTest()
    {
        fs::remove_all(Dir);
        Log::AddSink(&Lines);
        Log::SetStderr(false);
    }
    ~StoreTest() override
    {
        Log::SetStderr(true);
        Log::RemoveSink(&Lines);
        fs::remove_all(Dir);
    }
    std::size_t Warnings() const
    {
        return static_cast<std::size_t>(std::count_if(Lines.Lines.begin(), Lines.Lines.end(),
                                                      [](auto& l) { return l.Level == LogLevel::Warning; }));
    }
};
} // namespace

TEST_F(StoreTest, ValuesSurviveAReopenAndEveryChangeIsWrittenAtOnce)
{
    {
        FileKeyValueStore store(File);
        EXPECT_FALSE(store.HasKey("LastLevelPlayed"));
        EXPECT_EQ(store.GetInt("LastLevelPlayed", 7), 7);
        store.SetInt("LastLevelPlayed", 3);
        store.SetInt("Negative", -2147483647 - 1);
    }
    FileKeyValueStore again(File);
    EXPECT_EQ(again.GetInt("LastLevelPlayed"), 3);
    EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
    again.DeleteAll();
    FileKeyValueStore wiped(File);
    EXPECT_TRUE(wiped.Values().empty());
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(StoreTest, CrashBetweenWritingAndRenamingKeepsThePreviousFile)
{
    {
        FileKeyValueStore store(File);
        store.SetInt("LastLevelPlayed", 4);
    }
    // A save that dies after writing (part of) its temporary file and before the rename.
    Files::WriteTemporary(File, "{\"LastLevelPlayed\":9,\"Levels");
    {
        FileKeyValueStore after(File);
        EXPECT_EQ(after.GetInt("LastLevelPlayed"), 4);
        EXPECT_EQ(Warnings(), 0u);
        after.SetInt("LastLevelPlayed", 5); // the leftover temporary file does not get in the way
    }
    EXPECT_EQ(FileKeyValueStore(File).GetInt("LastLevelPlayed"), 5);
    EXPECT_FALSE(fs::exists(Files::TemporaryPathFor(File)));
}

TEST_F(StoreTest, CorruptOrUnreadableFileIsMovedAsideWithOneWarning)
{
    struct Case
    {
        const char* Text;
        const char* Reason;
    };
    const Case cases[] = {
        {"{\"LastLevelPlayed\": 3", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"LastLevelPlayed\": \"three\"}", "not a 32-bit integer"},
        {"{\"LastLevelPlayed\": 4294967296}", "not a 32-bit integer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Files::WriteText(File, c.Text);
        Lines.Lines.clear();
        FileKeyValueStore store(File);
        EXPECT_TRUE(store.Values().empty());
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(Lines.Lines[0].Text.find(File.string()), std::string::npos);
        EXPECT_NE(Lines.Lines[0].Text.find(c.Reason), std::string::npos) << Lines.Lines[0].Text;
        EXPECT_EQ(Files::ReadText(fs::path(File.string() + ".corrupt")), c.Text) << "kept, not overwritten";
        store.SetInt("VibeEnabled", 1);
        EXPECT_EQ(Files::ReadText(fs::path(File.string() + ".corrupt")), c.Text);
        EXPECT_EQ(FileKeyValueStore(File).GetInt("VibeEnabled"), 1);
    }
}

TEST_F(StoreTest, ChangedEventReportsWritesAndDeletes)
{
    MemoryKeyValueStore store;
    std::vector<std::string> seen;
    store.Changed.Add([&](const std::string& key, std::optional<std::int32_t> v)
                      { seen.push_back(key + "=" + (v ? std::to_string(*v) : "null")); });
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.DeleteKey("A");
    store.DeleteKey("missing");
    store.DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"A=1", "B=2", "A=null", "B=null"}));
}
