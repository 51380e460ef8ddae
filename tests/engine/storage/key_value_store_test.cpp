// The file-backed key-value store: atomic saves of a writer's own, recovery from a bad file, and a path
// that cannot be read left alone.
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{
// Each test works in a directory named after the process id and the test, so two runs of the test
// program at once do not share a file. Meanwhile log lines go to Lines instead of stderr, where
// assertions can count and read them.
struct StoreTest : ::testing::Test
{
    fs::path Dir =
        fs::temp_directory_path() / ("glidepot-kv-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path File = Dir / "prefs.json";
    MemorySink Lines;
    StoreTest()
    {
        // Clears what an earlier process with the same id may have left. The directory is not
        // created here: tests that write files directly make it first, the others leave that to
        // the store's first save.
        fs::remove_all(Dir);
        Log::AddSink(&Lines);
        Log::SetStderr(false);
    }
    ~StoreTest() override
    {
        Log::SetStderr(true);
        // The log was given the address of a member, so it must let go before the fixture's
        // members are destroyed.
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
        // The smallest 32-bit value is written as a subtraction because the literal 2147483648
        // does not fit an int.
        store.SetInt("Negative", -2147483647 - 1);
    }
    FileKeyValueStore again(File);
    EXPECT_EQ(again.GetInt("LastLevelPlayed"), 3);
    EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
    // This store is still open when the next one reads the file, so the deletion must reach the
    // disk at the call and not when the store is destroyed.
    again.DeleteAll();
    FileKeyValueStore wiped(File);
    EXPECT_TRUE(wiped.Values().empty());
    EXPECT_EQ(Warnings(), 0u);
}

// The id of a process that has ended (and been reaped), for a temporary file that a dead writer left.
pid_t DeadProcessId()
{
    // The child leaves through _exit, which skips the exit handlers and static destructors copied
    // from the parent. Until it is waited for it would be a zombie whose id still exists.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(StoreTest, CrashBetweenWritingAndRenamingKeepsThePreviousFile)
{
    {
        FileKeyValueStore store(File);
        store.SetInt("LastLevelPlayed", 4);
    }
    // A save that died after writing (part of) its temporary file and before the rename.
    const fs::path leftover = File.string() + ".tmp-" + std::to_string(DeadProcessId()) + "-0";
    Files::WriteText(leftover, "{\"LastLevelPlayed\":9,\"Levels");
    {
        FileKeyValueStore after(File);
        EXPECT_EQ(after.GetInt("LastLevelPlayed"), 4);
        EXPECT_EQ(Warnings(), 0u);
        after.SetInt("LastLevelPlayed", 5);
    }
    EXPECT_EQ(FileKeyValueStore(File).GetInt("LastLevelPlayed"), 5);
    EXPECT_EQ(TestSupport::FileNamesIn(Dir), std::vector<std::string>{"prefs.json"})
        << "the dead writer's file is removed";
}

TEST_F(StoreTest, EachWriterUsesATemporaryFileOfItsOwn)
{
    fs::create_directories(Dir);
    const fs::path first = Files::WriteTemporary(File, "{\"A\":1}\n");
    const fs::path second = Files::WriteTemporary(File, "{\"A\":2}\n");
    EXPECT_NE(first, second);
    // A rename replaces its target in one step only within one file system, so the temporary file
    // has to sit next to the file it will replace.
    EXPECT_EQ(first.parent_path(), Dir);
    EXPECT_EQ(Files::ReadText(first), "{\"A\":1}\n") << "the second writer did not touch the first's file";
    // A live writer's temporary file is not stale: opening a store beside it leaves it alone.
    FileKeyValueStore store(File);
    EXPECT_TRUE(fs::exists(first));
    // The commits run in the opposite order to the writes. The last commit wins, so A ends as 1
    // although 2 was written later.
    Files::CommitTemporary(second, File);
    Files::CommitTemporary(first, File);
    EXPECT_EQ(FileKeyValueStore(File).GetInt("A"), 1);
    EXPECT_EQ(TestSupport::FileNamesIn(Dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(StoreTest, AFileThatIsNotAnObjectIsMovedAsideWithOneWarning)
{
    struct Case
    {
        const char* Text;
        const char* Reason;
    };
    // An empty file counts as a text that fails to parse, not as an empty store. The list and the
    // number do parse, but have no keys to read.
    const Case cases[] = {
        {"{\"LastLevelPlayed\": 3", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"", "not valid JSON"},
        {"7", "not a JSON object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // Removes the previous case's .corrupt file, so the check below can only read the one made
        // in this round.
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

TEST_F(StoreTest, ABadValueIsReadAsAnAbsentKeyAndEveryGoodKeyStays)
{
    // Several of these could slip through a plain conversion: 4294967296 is 2^32 and would be cut
    // to 0, -2147483649 would wrap to 2147483647, and both 1.5 and true would become 1.
    const char* badValues[] = {
        "\"three\"", "4294967296", "-2147483649", "18446744073709551615", "1.5", "true",
        "null",      "[1]",        "{\"a\":1}",
    };
    for (const char* bad : badValues)
    {
        SCOPED_TRACE(bad);
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // The bad value stands between good ones, so reading must go on after it. Max holds the
        // largest 32-bit value, which must still be accepted.
        const std::string text = std::string("{\"LastLevelPlayed\": 12, \"LevelsIncrement\": ") + bad +
                                 ", \"VibeEnabled\": 0, \"Max\": 2147483647}";
        Files::WriteText(File, text);
        Lines.Lines.clear();
        FileKeyValueStore store(File);
        EXPECT_FALSE(store.HasKey("LevelsIncrement"));
        EXPECT_EQ(store.GetInt("LevelsIncrement", 0), 0);
        EXPECT_EQ(store.GetInt("LastLevelPlayed"), 12);
        EXPECT_EQ(store.GetInt("VibeEnabled", 1), 0);
        EXPECT_EQ(store.GetInt("Max"), 2147483647);
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(Lines.Lines[0].Text.find("\"LevelsIncrement\""), std::string::npos) << Lines.Lines[0].Text;
        EXPECT_FALSE(fs::exists(File.string() + ".corrupt"));
        EXPECT_EQ(Files::ReadText(File), text) << "nothing is written before the first change";
    }
}

TEST_F(StoreTest, APathThatCannotBeReadIsLeftAsItIsAndSavesFail)
{
    fs::create_directories(Dir);
    struct Case
    {
        const char* Name;
        std::function<void()> Make;
    };
    const Case cases[] = {
        {"a directory", [&] { fs::create_directories(File / "inside"); }},
        {"a pipe, which would block a reader", [&] { ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0); }},
        {"a file without read permission",
         [&]
         {
             Files::WriteText(File, "{\"LastLevelPlayed\": 8}");
             fs::permissions(File, fs::perms::none);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        c.Make();
        // Permission bits do not bind a privileged user, who could read the file and would see no
        // failure. The regular-file test keeps the directory and pipe cases from being skipped,
        // since access may succeed on them too.
        if (fs::is_regular_file(File) && ::access(File.c_str(), R_OK) == 0)
            continue; // running with the power to read any file
        Lines.Lines.clear();
        const auto before = TestSupport::FileNamesIn(Dir);
        FileKeyValueStore store(File);
        EXPECT_TRUE(store.Values().empty());
        ASSERT_EQ(Warnings(), 1u);
        EXPECT_NE(Lines.Lines[0].Text.find(File.string()), std::string::npos);
        store.SetInt("LastLevelPlayed", 1);
        store.SetInt("LastLevelPlayed", 2);
        EXPECT_EQ(store.SaveFailures(), 2);
        EXPECT_EQ(Warnings(), 2u) << "one warning for the read and one for the failing saves";
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(TestSupport::FileNamesIn(Dir), before) << "nothing renamed, nothing written beside it";
        fs::permissions(File, fs::perms::owner_all);
    }
}

TEST_F(StoreTest, SeveralKeysAreWrittenInOneSave)
{
    // The setters save through the virtual Save, so this override sees each write. It records the
    // values before the real save runs, which shows that SetInts has put both keys in memory by
    // then.
    struct WriteCounter : FileKeyValueStore
    {
        using FileKeyValueStore::FileKeyValueStore;
        std::vector<std::map<std::string, std::int32_t>> Written;
        bool Save() override
        {
            Written.push_back(Values());
            return FileKeyValueStore::Save();
        }
    };
    WriteCounter store(File);
    store.SetInts({{"LevelsIncrement", 14}, {"LastLevelPlayed", 6}});
    ASSERT_EQ(store.Written.size(), 1u);
    EXPECT_EQ(store.Written[0],
              (std::map<std::string, std::int32_t>{{"LastLevelPlayed", 6}, {"LevelsIncrement", 14}}));
    const FileKeyValueStore again(File);
    EXPECT_EQ(again.GetInt("LevelsIncrement"), 14);
    EXPECT_EQ(again.GetInt("LastLevelPlayed"), 6);
}

TEST_F(StoreTest, ChangedEventReportsWritesAndDeletes)
{
    MemoryKeyValueStore store;
    std::vector<std::string> seen;
    store.Changed.Add([&](const std::string& key, std::optional<std::int32_t> v)
                      { seen.push_back(key + "=" + (v ? std::to_string(*v) : "null")); });
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.SetInts({{"C", 3}, {"A", 4}});
    store.DeleteKey("A");
    store.DeleteKey("missing");
    store.DeleteAll();
    // SetInts reports in the order given, C before A. Deleting a missing key reports nothing, and
    // DeleteAll reports just the keys still there, so A is not repeated.
    EXPECT_EQ(seen, (std::vector<std::string>{"A=1", "B=2", "C=3", "A=4", "A=null", "B=null", "C=null"}));
}

// Two instances of the game on one file (two windows): every save writes its own changes onto what the
// other saved since, and the level reached, compared as the number the game shows, never goes back.
namespace
{
const std::string s_Last = "LastLevelPlayed";
const std::string s_Increment = "LevelsIncrement";

// An absent key counts as 0, so an empty store shows level 1. The sum is made in 64 bits, since
// two values near the 32-bit limit would overflow an int.
std::int64_t LevelShown(const KeyValueStore::ValueMap& values)
{
    const auto get = [&](const std::string& key) -> std::int64_t
    { return values.count(key) ? values.at(key) : 0; };
    return get(s_Last) + get(s_Increment) + 1;
}

struct Window : FileKeyValueStore
{
    explicit Window(const fs::path& file) : FileKeyValueStore(file)
    {
        // Binds both keys into one group compared by LevelShown. A save that would lower that
        // number keeps the pair already in the file, rather than choosing key by key.
        KeepForwardOnly("level", {s_Last, s_Increment}, LevelShown);
    }
};
} // namespace

TEST_F(StoreTest, TwoWritersOnOneFileKeepEachOthersChanges)
{
    FileKeyValueStore a(File), b(File);
    a.SetInt("Sound", 1);
    b.SetInt("Vibration", 0);
    std::vector<std::string> learnt;
    a.Learnt.Add([&](const std::string& key, std::optional<std::int32_t> v)
                 { learnt.push_back(key + "=" + (v ? std::to_string(*v) : "null")); });
    a.SetInt("Sound", 0);
    EXPECT_EQ(FileKeyValueStore(File).Values(), (KeyValueStore::ValueMap{{"Sound", 0}, {"Vibration", 0}}));
    EXPECT_EQ(a.GetInt("Vibration", 7), 0) << "a save takes in what the other saved";
    b.DeleteKey("Vibration");
    // In its memory a still holds Vibration=0. The merge must take b's deletion as news and not
    // write the old value back.
    a.SetInt("Sound", 1);
    EXPECT_EQ(FileKeyValueStore(File).Values(), (KeyValueStore::ValueMap{{"Sound", 1}}));
    EXPECT_EQ(learnt, (std::vector<std::string>{"Vibration=0", "Vibration=null"}));
}

TEST_F(StoreTest, TheLevelReachedNeverGoesBackExceptByAWipe)
{
    Window a(File);
    a.SetInt(s_Last, 1);
    Window b(File);
    for (int level = 2; level <= 12; ++level)
        b.SetInt(s_Last, level);
    // a wins its level 1: the eleven levels b won stay.
    a.SetInt(s_Last, 2);
    // The file shows 12+0+1 = 13 and a offers 2+0+1 = 3, so the file's value stands.
    EXPECT_EQ(FileKeyValueStore(File).GetInt(s_Last), 12);
    EXPECT_EQ(a.GetInt(s_Last), 12) << "a plays on from where b got to";

    // Compared as the number shown: b passed the end of a 20-level list (index 6, offset 14: level 21);
    // a, which had not heard of it, stands on index 19 with no offset (level 20).
    b.SetInts({{s_Increment, 14}, {s_Last, 6}});
    // This offers 19+0+1 = 20 against 6+14+1 = 21 and loses, although its index is the larger.
    // Taking the higher value of each key would give 19+14+1 = 34, a level nobody reached.
    a.SetInts({{s_Last, 19}, {s_Increment, 0}});
    EXPECT_EQ(LevelShown(FileKeyValueStore(File).Values()), 21);
    EXPECT_EQ(FileKeyValueStore(File).GetInt(s_Last), 6);

    // A step back stays only where the instance asks for it (a clamp to a shorter list).
    a.SetInt(s_Last, 3);
    EXPECT_EQ(FileKeyValueStore(File).GetInt(s_Last), 6);
    // The permission is used up by the next save: 3+14+1 = 18 may replace 21, but the step from 18
    // to 17 after it is refused again.
    a.MayGoBack("level");
    a.SetInt(s_Last, 3);
    EXPECT_EQ(FileKeyValueStore(File).GetInt(s_Last), 3);
    a.SetInt(s_Last, 2);
    EXPECT_EQ(FileKeyValueStore(File).GetInt(s_Last), 3) << "for one save";

    // A wipe asked for replaces everything, whatever the other saved.
    b.SetInt(s_Last, 9);
    // The forward-only rule does not hold back a wipe, even though the file now shows 9+14+1 = 24
    // and a has not yet seen that.
    a.DeleteAll();
    EXPECT_TRUE(FileKeyValueStore(File).Values().empty());
    EXPECT_TRUE(a.Values().empty());
    EXPECT_EQ(a.SaveFailures() + b.SaveFailures(), 0);
}

// Many saves of two processes at once: the lock makes each read-merge-replace one step, so no save is
// built on a text the other has replaced meanwhile.
TEST_F(StoreTest, TwoProcessesSavingAtOnceLoseNoKey)
{
    fs::create_directories(Dir);
    constexpr int Keys = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c)
    {
        children[c] = ::fork();
        if (children[c] == 0)
        {
            // The child must end in _exit: carrying on would run the rest of the test and the
            // fixture's destructor, which deletes the directory while the other child may still be
            // saving.
            FileKeyValueStore store(File);
            for (int k = 0; k < Keys; ++k)
                store.SetInt("P" + std::to_string(c) + "-" + std::to_string(k), k);
            ::_exit(store.SaveFailures() == 0 ? 0 : 1);
        }
    }
    for (const pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The keys carry the child's number, so none coincide and 2 * 40 = 80 must be there. Fewer
    // would mean that one save had wiped out another's key.
    EXPECT_EQ(FileKeyValueStore(File).Values().size(), 2u * Keys);
}

TEST_F(StoreTest, CheckFileRefusesWhatIsNoStoreAndLeavesItAsItIs)
{
    fs::create_directories(Dir / "folder");
    // Opening a pipe for reading normally blocks until a writer comes, so the check has to look at
    // the type of the path first.
    ASSERT_EQ(::mkfifo((Dir / "pipe").c_str(), 0600), 0);
    const struct
    {
        const char* Name;
        const char* Text; // null: made above, or absent
        const char* Problem;
    } cases[] = {
        {"notes.txt", "Buy milk\n", "not valid JSON"},
        {"list.json", "[1]", "not a JSON object"},
        {"fraction.json", "{\"LastLevelPlayed\": 1.5}", "\"LastLevelPlayed\" is not a 32-bit integer"},
        {"folder", nullptr, "is a directory"},
        {"pipe", nullptr, "not a regular file"},
        {"prefs.json", "{\"LastLevelPlayed\": 3}", ""},
        {"new.json", nullptr, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const fs::path path = Dir / c.Name;
        if (c.Text)
            Files::WriteText(path, c.Text);
        const std::string problem = FileKeyValueStore::CheckFile(path);
        // An empty expectation needs an exact comparison, because searching for an empty string
        // succeeds everywhere and would let any problem pass.
        if (*c.Problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << problem;
        if (c.Text)
        {
            EXPECT_EQ(Files::ReadText(path), c.Text);
        }
    }
    // An absent file is accepted, and checking it must not create it.
    EXPECT_FALSE(fs::exists(Dir / "new.json"));
}
