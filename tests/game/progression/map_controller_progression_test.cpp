// MapController's progression: the remote removal list, the clamp of the stored index, the loop over the
// end of the list and the level number shown, across fresh controllers as each level reloads the scene.
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/storage/key_value_store.h"
#include "game/gameplay/map_controller.h"
#include "game/services/firebase_remote_config_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

using namespace Engine;
using Ostrin::Glidepot::Gameplay::MapController;

namespace
{
// The two prefs keys behind the progress. The first holds a zero-based index into the list, the
// second an offset that grows each time play loops. The number shown is index + offset + 1, so
// index 6 with offset 14 reads as level 21.
const std::string s_LastKey = "LastLevelPlayed";
const std::string s_IncrementKey = "LevelsIncrement";

// Gives each level a name and a field that follow from its position, so a test can tell which
// level it holds after others were removed. Each board has exactly one field, which the board
// tests count on.
std::shared_ptr<LevelListSettings> MakeLevels(int count)
{
    auto levels = std::make_shared<LevelListSettings>();
    levels->Name = "TestLevels";
    for (int i = 0; i < count; ++i)
        levels->Levels.push_back(
            {"L" + std::to_string(i), "{\"Fields\":[{\"X\":" + std::to_string(i) + ",\"Y\":0}]}"});
    return levels;
}

std::vector<std::string> NamesOf(const LevelListSettings& levels)
{
    std::vector<std::string> names;
    for (const TextResource& level : levels.Levels)
        names.push_back(level.Name);
    return names;
}

// Build reads Levels and WithRemoteManager at each scene load, so a test sets them before
// LoadMain. Prefs is different: the Runtime got its pointer in the constructor, so a test that
// replaces the store must call SetPrefs again.
struct ProgressionTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<MemoryKeyValueStore> Prefs = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<LevelListSettings> Levels = MakeLevels(20);
    bool WithRemoteManager = false;
    MemorySink LogLines;
    // Declared after LogLines because members are destroyed in reverse order: the sink has to
    // outlive the scope that refers to it.
    Log::ScopedSink ScopedLog{LogLines};

    ProgressionTest()
    {
        Log::SetStderr(false);
        Rt.SetPrefs(Prefs);
        // The positions matter: LoadMain loads index 0 and LoadEmpty index 1. The lambda captures
        // the fixture and not the list, so a list assigned later is used from the next load on.
        Rt.Scenes().SetBuildList({{"Main", [this](Scene& s) { Build(s); }}, {"Empty", nullptr}});
    }
    // The stderr switch is static and outlasts the fixture, so it is turned back on for the tests
    // that follow.
    ~ProgressionTest() override { Log::SetStderr(true); }

    void Build(Scene& scene)
    {
        if (WithRemoteManager)
            scene.CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
        // The list is assigned once AddComponent has returned, so nothing that runs inside that
        // call can see it. It is in place before the first frame.
        scene.CreateObject("Map").AddComponent<MapController>().AllLevels = Levels;
    }

    // A fresh controller, as every level loads the main scene again.
    MapController& LoadMain()
    {
        // The load creates the objects and the step runs their first frame, in which the board is
        // built. The returned reference belongs to this scene and must not be used after the next
        // load.
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
        return *MapController::Instance();
    }
    void LoadEmpty() { Rt.Scenes().LoadSceneNow(1); }
    // An absent key comes back as nullopt, which lets a test tell "never written" from a stored 0.
    std::optional<std::int32_t> Stored(const std::string& key) const
    {
        return Prefs->HasKey(key) ? std::optional<std::int32_t>(Prefs->GetInt(key)) : std::nullopt;
    }
};
} // namespace

TEST_F(ProgressionTest, WithoutAControllerTheReadsAreNeutralAndNothingIsStored)
{
    LoadEmpty();
    // A stored index that differs from the neutral answers: without a controller the reads must
    // give 0 and 1, not 4 and 5, and RecordNextLevel must not step it to 5.
    Prefs->SetInt(s_LastKey, 4);
    EXPECT_EQ(MapController::Instance(), nullptr);
    EXPECT_EQ(MapController::GetLastLevelId(), 0);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 1);
    EXPECT_EQ(MapController::GetLastLevelName(), "");
    MapController::RecordNextLevel();
    EXPECT_EQ(Stored(s_LastKey), 4);
    EXPECT_EQ(Stored(s_IncrementKey), std::nullopt);
}

TEST_F(ProgressionTest, TheInstanceEndsWithItsScene)
{
    LoadMain();
    ASSERT_NE(MapController::Instance(), nullptr);
    Prefs->SetInt(s_LastKey, 3);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 4);
    LoadEmpty();
    EXPECT_EQ(MapController::Instance(), nullptr);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 1);
    // The controller is gone, so this must not move the stored 3 on to 4.
    MapController::RecordNextLevel();
    EXPECT_EQ(Stored(s_LastKey), 3);
}

TEST_F(ProgressionTest, AFreshInstallPlaysTheFirstLevelShownAsOne)
{
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelId(), 0);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 1);
    EXPECT_EQ(MapController::GetLastLevelName(), "L0") << "the first frame built the board of level 0";
    // Loading and reading leave both keys absent. An absent index plays as 0 without being
    // written.
    EXPECT_EQ(Stored(s_LastKey), std::nullopt);
    EXPECT_EQ(Stored(s_IncrementKey), std::nullopt);
}

TEST_F(ProgressionTest, CreationBringsTheStoredIndexInsideTheList)
{
    // An index past the end becomes the last one (5 levels, stored 6, gives 4) and a negative one
    // becomes 0. Rewritten says whether the corrected value goes back to the store; an index
    // already inside the list must cause no write.
    const struct
    {
        int Count;
        std::int32_t StoredIndex;
        std::int32_t Expected;
        bool Rewritten;
    } cases[] = {{20, 25, 19, true}, {20, 20, 19, true}, {20, 19, 19, false}, {20, 0, 0, false},
                 {20, -3, 0, true},  {7, 6, 6, false},   {5, 6, 4, true},     {1, 9, 0, true}};
    for (const auto& c : cases)
    {
        Levels = MakeLevels(c.Count);
        Prefs->DeleteAll();
        Prefs->SetInt(s_LastKey, c.StoredIndex);
        int writes = 0;
        // Added after the index is seeded and removed right after the load, so only writes made by
        // the load are counted, whichever key they touch.
        const auto id =
            Prefs->Changed.Add([&](const std::string&, std::optional<std::int32_t>) { ++writes; });
        LoadMain();
        Prefs->Changed.Remove(id);
        EXPECT_EQ(Stored(s_LastKey), c.Expected) << c.Count << " levels, stored " << c.StoredIndex;
        EXPECT_EQ(writes, c.Rewritten ? 1 : 0) << c.Count << " levels, stored " << c.StoredIndex;
        EXPECT_EQ(MapController::GetLastLevelId(), c.Expected);
    }
}

// With index 6 the offset 14 shows 6 + 14 + 1 = 21, and once a new controller has read 28 it shows
// 35.
TEST_F(ProgressionTest, TheOffsetIsReadAtCreation)
{
    Prefs->SetInt(s_LastKey, 6);
    Prefs->SetInt(s_IncrementKey, 14);
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 21);
    // Read once: a later change of the key shows only in the next controller.
    Prefs->SetInt(s_IncrementKey, 28);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 21);
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 35);
}

TEST_F(ProgressionTest, RecordNextLevelStepsAndLoopsOverTheEnd)
{
    // Past the end the index goes back to 6, or to the last index of a shorter list, and the
    // offset grows by the distance jumped, so the number shown rises by one. With 8 levels, index
    // 7 and offset 2 the number is 10; index 6 and offset 2 + (8 - 6) = 4 then give 11.
    const struct
    {
        int Count;
        std::int32_t Last;
        std::optional<std::int32_t> Increment;
        std::int32_t ExpectedLast;
        std::optional<std::int32_t> ExpectedIncrement;
        std::int32_t ExpectedShown;
    } cases[] = {
        {20, 10, std::nullopt, 11, std::nullopt, 12}, // the offset is left alone inside the list
        {20, 19, std::nullopt, 6, 14, 21},
        {20, 19, 14, 6, 28, 35},
        {20, 6, 14, 7, 14, 22},
        {8, 7, 2, 6, 4, 11},
        {7, 6, 0, 6, 1, 8},
        // Lists of six levels or fewer loop on their last level, and the number shown still rises by one.
        {6, 5, 0, 5, 1, 7},
        {3, 2, 5, 2, 6, 9},
        {1, 0, std::nullopt, 0, 1, 2},
    };
    for (const auto& c : cases)
    {
        Levels = MakeLevels(c.Count);
        // Clears the offset of the case before, so that a case without an Increment really starts
        // with the key absent.
        Prefs->DeleteAll();
        Prefs->SetInt(s_LastKey, c.Last);
        if (c.Increment)
            Prefs->SetInt(s_IncrementKey, *c.Increment);
        LoadMain();
        MapController::RecordNextLevel();
        const std::string label = std::to_string(c.Count) + " levels, index " + std::to_string(c.Last);
        EXPECT_EQ(Stored(s_LastKey), c.ExpectedLast) << label;
        EXPECT_EQ(Stored(s_IncrementKey), c.ExpectedIncrement) << label;
        EXPECT_EQ(MapController::GetLastLevelId(), c.ExpectedLast) << label;
        EXPECT_EQ(MapController::GetLastLevelIdForUI(), c.ExpectedShown) << label;
        // A new controller has only the prefs to go by, so the same number here shows that what
        // was stored agrees with what the old controller held.
        LoadMain();
        EXPECT_EQ(MapController::GetLastLevelIdForUI(), c.ExpectedShown) << label << ", next scene";
    }
}

TEST_F(ProgressionTest, PlayingOnShowsEveryNumberOnceAndLoopsFromTheSeventhLevel)
{
    for (const int count : {1, 3, 6, 7, 20})
    {
        Levels = MakeLevels(count);
        Prefs->DeleteAll();
        std::vector<std::int32_t> indices;
        // 45 plays are enough to pass the end of the longest list twice: with 20 levels the first
        // pass ends after play 19, and the loop of 14 levels (6 to 19) starts again at plays 20
        // and 34.
        for (int won = 0; won < 45; ++won)
        {
            // Each play starts from a fresh scene, so index and offset have to survive through the
            // prefs alone.
            LoadMain();
            EXPECT_EQ(MapController::GetLastLevelIdForUI(), won + 1) << count << " levels, win " << won;
            indices.push_back(MapController::GetLastLevelId());
            MapController::RecordNextLevel();
        }
        // The last index caps the start of the loop for short lists, which keeps the divisor below
        // at 1 or more. One level gives start 0 and divisor 1; 20 levels give start 6 and divisor
        // 14.
        const std::int32_t loopStart = std::min(6, count - 1);
        for (int i = 0; i < 45; ++i)
        {
            const std::int32_t expected = i < count ? i : loopStart + (i - count) % (count - loopStart);
            ASSERT_EQ(indices[i], expected) << count << " levels, play " << i;
        }
    }
}

TEST_F(ProgressionTest, TheNextLevelIsTraced)
{
    std::vector<std::string> lines;
    // The sink receives other trace records too, so they are filtered by event name. The
    // comparison below is on the dumped text, which fixes the order of the members as well as
    // their values.
    Trace::ScopedSink sink(
        [&](const Json& r)
        {
            if (r["ev"] == "level-next")
                lines.push_back(r.dump());
        });
    Prefs->SetInt(s_LastKey, 19);
    LoadMain();
    MapController::RecordNextLevel();
    EXPECT_EQ(lines, std::vector<std::string>{R"({"ev":"level-next","index":6,"increment":14})"});
}

// Index and offset only make sense together. From index 19 of 20, a store left with index 6 but no
// offset would show level 7, and one left with index 19 and offset 14 would show 34, where 21 is
// right.
TEST_F(ProgressionTest, MovingOnIsOneWriteOfBothKeys)
{
    // What a file store would write at each change: a crash between two writes keeps the first.
    struct WriteRecorder : MemoryKeyValueStore
    {
        std::vector<std::map<std::string, std::int32_t>> Writes;
        // Keeps a copy of the whole store at each change, so a half-finished move would appear as
        // an entry of its own.
        void OnChanged() override { Writes.push_back(Values()); }
    };
    auto recorder = std::make_shared<WriteRecorder>();
    Prefs = recorder;
    // The Runtime still holds the store from the constructor; without this call the controller
    // would write past the recorder.
    Rt.SetPrefs(Prefs);
    const struct
    {
        std::int32_t Last;
        std::map<std::string, std::int32_t> Written;
    } cases[] = {
        {19, {{s_LastKey, 6}, {s_IncrementKey, 14}}},
        {10, {{s_LastKey, 11}}},
    };
    for (const auto& c : cases)
    {
        Prefs->DeleteAll();
        Prefs->SetInt(s_LastKey, c.Last);
        LoadMain();
        // Drops the snapshots of the seeding and the scene load, leaving only what RecordNextLevel
        // writes.
        recorder->Writes.clear();
        MapController::RecordNextLevel();
        ASSERT_EQ(recorder->Writes.size(), 1u) << "index " << c.Last;
        EXPECT_EQ(recorder->Writes[0], c.Written) << "index " << c.Last;
    }
}

// The offset comes from the prefs and can be any 32-bit value, so both extremes are tried with
// lists shorter than, equal to and longer than six levels. Index 0 must still build the first
// level of the list.
TEST_F(ProgressionTest, AnyStoredOffsetBuildsTheBoardOfAnyListLength)
{
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        const char* Label;
        std::shared_ptr<LevelListSettings> List;
        std::int32_t Increment;
    } cases[] = {
        {"5 levels", MakeLevels(5), min},
        {"5 levels left by removed_levels", MapController::ApplyRemovedLevels(MakeLevels(10), "0;1;2;3;4"),
         min},
        {"5 levels", MakeLevels(5), max},
        {"6 levels", MakeLevels(6), min},
        {"1 level", MakeLevels(1), min},
        {"20 levels", MakeLevels(20), min},
        {"20 levels", MakeLevels(20), max},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Label) + ", offset " + std::to_string(c.Increment));
        Levels = c.List;
        Prefs->DeleteAll();
        Prefs->SetInt(s_LastKey, 0);
        Prefs->SetInt(s_IncrementKey, c.Increment);
        LoadMain();
        // Compared with the list's own first name because the filtered list begins with L5, not
        // L0.
        EXPECT_EQ(MapController::GetLastLevelName(), c.List->Levels[0].Name) << "the board was built";
        EXPECT_EQ(MapController::GetFields()->size(), 1u);
    }
}

TEST(RemovedLevelsTest, ParsingSplitsAtSeparatorsAndSkipsWhatIsNotAnInteger)
{
    using Set = std::set<std::int32_t>;
    // A token counts only if all of it is an integer with at most one sign: "5a" and "3.0" are
    // dropped, not read as 5 and 3. Values one step outside the 32-bit range are dropped too, not
    // clamped, and duplicates merge in the set.
    const struct
    {
        const char* Text;
        Set Expected;
    } cases[] = {
        {"", {}},
        {"2;5", {2, 5}},
        {"word 3,,;", {3}},
        {"99", {99}},
        {"1,1;1 1", {1}},
        {" \t7\n ;\r\n4\t", {4, 7}},
        {"+4;-1;0", {-1, 0, 4}},
        {"2147483647;-2147483648;2147483648;-2147483649", {-2147483647 - 1, 2147483647}},
        {"1e3;0x5;3.0;5a;--2;+-2;+;-;12 13", {12, 13}},
        {"\t\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapController::ParseRemovedLevels(c.Text), c.Expected) << '"' << c.Text << '"';
}

// The numbers are positions in the original list. "2;5" takes out L2 and L5; if positions shifted
// after the first removal, 5 would hit L6.
TEST(RemovedLevelsTest, RemovalKeepsTheOrderOfTheRestInACopy)
{
    const auto levels = MakeLevels(10);
    const auto filtered = MapController::ApplyRemovedLevels(levels, "2;5");
    // The pointers must differ: the source list is shared, so it is copied before levels are taken
    // out.
    ASSERT_NE(filtered, levels);
    EXPECT_EQ(NamesOf(*filtered), (std::vector<std::string>{"L0", "L1", "L3", "L4", "L6", "L7", "L8", "L9"}));
    EXPECT_EQ(filtered->Levels[2].Text, levels->Levels[3].Text);
    EXPECT_EQ(filtered->Name, levels->Name);
    EXPECT_EQ(levels->Levels.size(), 10u);
}

TEST(RemovedLevelsTest, RemovalOfNothingStillMakesAnEqualCopyButAnEmptyTextMakesNone)
{
    const auto levels = MakeLevels(10);
    // Texts that are not empty but match no level. "-1" does parse as an integer, yet no position
    // is negative.
    for (const char* text : {"99", "word", "-1", ";;"})
    {
        const auto filtered = MapController::ApplyRemovedLevels(levels, text);
        ASSERT_NE(filtered, levels) << text;
        EXPECT_EQ(NamesOf(*filtered), NamesOf(*levels)) << text;
    }
    // Pointer equality: an empty text hands back the very list that was passed in.
    EXPECT_EQ(MapController::ApplyRemovedLevels(levels, ""), levels);
    EXPECT_EQ(MapController::ApplyRemovedLevels(nullptr, "1"), nullptr);
}

TEST(RemovedLevelsTest, ARemovalOfEveryLevelKeepsTheWholeListWithAWarning)
{
    MemorySink lines;
    Log::ScopedSink scoped(lines);
    Log::SetStderr(false);
    const auto levels = MakeLevels(3);
    // Positions 0 to 2 cover the whole list and 3 matches nothing. Since no level would be left to
    // play, the original pointer comes back.
    EXPECT_EQ(MapController::ApplyRemovedLevels(levels, "0,1,2,3"), levels);
    EXPECT_TRUE(lines.Contains(LogLevel::Warning, "takes out all 3 levels")) << lines.Lines.size();
    // A list that was empty from the start has nothing to fall back on, so it stays an empty list
    // and does not become null.
    const auto empty = MapController::ApplyRemovedLevels(MakeLevels(0), "0");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Levels.empty());
    Log::SetStderr(true);
}

TEST_F(ProgressionTest, AnEmptyListIsWarnedAboutAndNeverIndexed)
{
    for (const bool missing : {false, true})
    {
        Levels = missing ? nullptr : MakeLevels(0);
        Prefs->DeleteAll();
        // Removes the first round's warnings, which would otherwise satisfy the checks of the
        // second.
        LogLines.Lines.clear();
        Prefs->SetInt(s_LastKey, 5);
        LoadMain();
        Rt.Step(1.0 / 60);
        MapController::RecordNextLevel();
        // With no level there is no range to clamp into, so the stored 5 stays and shows as 6, and
        // RecordNextLevel writes neither key.
        EXPECT_EQ(Stored(s_LastKey), 5);
        EXPECT_EQ(Stored(s_IncrementKey), std::nullopt);
        EXPECT_EQ(MapController::GetLastLevelIdForUI(), 6);
        EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "the level list is empty"));
        EXPECT_TRUE(LogLines.Contains(LogLevel::Warning, "no level to build"));
        // Both rounds log the two warnings above; this one comes only when the list pointer is
        // null.
        EXPECT_EQ(LogLines.Contains(LogLevel::Warning, "no level list is set"), missing);
    }
}

TEST_F(ProgressionTest, WithTheRemoteManagerLiveAnEmptyRemovalTextLeavesTheSceneList)
{
    // Build reads the flag during the load, so it has to be set first.
    WithRemoteManager = true;
    MapController& controller = LoadMain();
    ASSERT_NE(FirebaseRemoteConfigManager::Instance(), nullptr);
    ASSERT_EQ(FirebaseRemoteConfigManager::Instance()->RemovedLevels(), "");
    EXPECT_EQ(controller.AllLevels, Levels);
}

// Two windows of the game on one prefs file: the one that sat on an early level does not take the other's
// progress back when it wins, and it shows the number the other reached.
TEST_F(ProgressionTest, AWinInAWindowBehindTheOtherKeepsTheOthersProgress)
{
    const TestSupport::TempDir dir("progression");
    const std::filesystem::path file = dir / "prefs.json";
    auto window = std::make_shared<FileKeyValueStore>(file);
    Rt.SetPrefs(window);
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 1);

    FileKeyValueStore other(file);
    other.SetInt(s_LastKey, 11);
    // This window sits on index 0 and would step to 1, but the file already holds 11, which must
    // win.
    MapController::RecordNextLevel();
    EXPECT_EQ(FileKeyValueStore(file).GetInt(s_LastKey), 11);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 12);

    // The other passed the end of the list: index 6 with the offset 14 is level 21.
    other.SetInts({{s_IncrementKey, 14}, {s_LastKey, 6}});
    // The other's index fell from 11 to 6 although it went further, so the index alone cannot tell
    // who is ahead; with the offset it is 21 against 12.
    MapController::RecordNextLevel();
    // A new store on the file shows what was written there, independent of what the two open
    // stores hold.
    EXPECT_EQ(FileKeyValueStore(file).GetInt(s_LastKey), 6);
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 21);
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 21);
}

// The offset is taken as 0, giving 3 + 0 + 1 = 4, where adding the stored value would show a large
// negative number.
TEST_F(ProgressionTest, ANegativeStoredOffsetCountsAsNone)
{
    Prefs->SetInt(s_LastKey, 3);
    Prefs->SetInt(s_IncrementKey, std::numeric_limits<std::int32_t>::min());
    LoadMain();
    EXPECT_EQ(MapController::GetLastLevelIdForUI(), 4);
}
