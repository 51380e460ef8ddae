// Progress survives a writer killed at any moment: a child process plays on and saves after every level
// while the test kills it with SIGKILL at random moments (a fixed seed), a few hundred times. After each
// kill the file must parse, its two progress keys must be in step, and the number shown must never go
// back. Then two writers on one file, killed together: the file always parses and is in step.
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/gameplay/map_controller.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Ostrin::Glidepot::Gameplay::MapController;
namespace fs = std::filesystem;

namespace
{
constexpr int s_LevelCount = 8;
constexpr int s_LoopLength = s_LevelCount - MapController::LoopStartIndex;

// Plays on for ever, one level a loop, as the game does: the scene loads, the level is won, the next
// level is recorded. Before each record it writes the number shown of the level just won to report, so
// that whoever kills it knows which two numbers the file may show. Runs in a child process until killed.
[[noreturn]] void PlayOnForEver(const fs::path& file, int report)
{
    Engine::Log::SetStderr(false);
    auto levels = std::make_shared<LevelListSettings>();
    for (int i = 0; i < s_LevelCount; ++i)
        levels->Levels.push_back({"L" + std::to_string(i), "{\"Fields\":[{\"X\":0,\"Y\":0}]}"});
    Engine::Runtime rt;
    rt.SetPrefs(std::make_shared<Engine::FileKeyValueStore>(file));
    rt.Scenes().SetBuildList({{"Main", [&](Engine::Scene& s)
                               { s.CreateObject("Map").AddComponent<MapController>().AllLevels = levels; }}});
    for (;;)
    {
        rt.Scenes().LoadSceneNow(0);
        rt.Step(1.0 / 60);
        const std::int32_t won = MapController::GetLastLevelIdForUI();
        if (::write(report, &won, sizeof won) != sizeof won)
            ::_exit(3);
        MapController::RecordNextLevel();
    }
}

struct Writer
{
    pid_t Child = -1;
    int Reports = -1; // the read end of the child's reports
};

Writer StartWriter(const fs::path& file)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ends[0]);
        PlayOnForEver(file, ends[1]);
    }
    ::close(ends[1]);
    return {child, ends[0]};
}

// Kills the writer and answers the last number it reported, or none.
std::optional<std::int32_t> Kill(const Writer& writer)
{
    ::kill(writer.Child, SIGKILL);
    int status = 0;
    ::waitpid(writer.Child, &status, 0);
    std::optional<std::int32_t> last;
    std::int32_t won = 0;
    while (::read(writer.Reports, &won, sizeof won) == sizeof won)
        last = won;
    ::close(writer.Reports);
    return last;
}

struct Progress
{
    int Last = 0;
    int Increment = 0;
    int Shown() const { return Last + Increment + 1; }
};

// The progress in the file, checked: a JSON object whose keys are in step. Fails the test otherwise.
Progress Read(const fs::path& file)
{
    Progress p;
    if (!fs::exists(file))
        return p;
    const std::string text = Engine::Files::ReadText(file);
    const Engine::Json json = Engine::ParseJson(text, file.string());
    EXPECT_TRUE(json.is_object()) << text;
    if (json.contains("LastLevelPlayed"))
        p.Last = json["LastLevelPlayed"].get<int>();
    if (json.contains("LevelsIncrement"))
        p.Increment = json["LevelsIncrement"].get<int>();
    // In step: the offset grows by a whole loop at a time, and once it has grown play is inside the loop.
    EXPECT_EQ(p.Increment % s_LoopLength, 0) << text;
    EXPECT_TRUE(p.Increment == 0 || p.Last >= MapController::LoopStartIndex) << text;
    EXPECT_TRUE(p.Last >= 0 && p.Last < s_LevelCount) << text;
    return p;
}

} // namespace

TEST(SaveCrashTest, AWriterKilledAtAnyMomentLeavesProgressWholeAndInStep)
{
    TestSupport::TempDir dir("save-crash");
    const fs::path file = dir / "prefs.json";
    std::mt19937 random(20261224u);
    // The kill comes a random time after the writer reported its first, second or third win, so it falls
    // during play however busy the machine is; from the second report on, a save has been completed.
    std::uniform_int_distribution<int> reportsBefore(1, 3);
    std::uniform_int_distribution<int> wait(0, 2000); // microseconds
    int shown = 1, advanced = 0, mustAdvance = 0;
    constexpr int kills = 300;
    for (int i = 0; i < kills; ++i)
    {
        const Writer writer = StartWriter(file);
        ASSERT_GT(writer.Child, 0);
        const int reports = reportsBefore(random);
        std::int32_t seen = 0;
        for (int r = 0; r < reports; ++r)
            ASSERT_EQ(::read(writer.Reports, &seen, sizeof seen), static_cast<ssize_t>(sizeof seen))
                << "the writer stopped at kill " << i;
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        const std::optional<std::int32_t> won = Kill(writer);
        const std::int32_t last = won.value_or(seen);
        const Progress p = Read(file);
        ASSERT_FALSE(HasFailure()) << "after kill " << i;
        ASSERT_GE(p.Shown(), shown) << "progress went back at kill " << i;
        // The level being won when the kill came is either still to be recorded or recorded: nothing
        // in between, and nothing further on.
        ASSERT_TRUE(p.Shown() == last || p.Shown() == last + 1)
            << "kill " << i << ": won level " << last << ", the file shows " << p.Shown();
        mustAdvance += reports > 1;
        advanced += p.Shown() > shown;
        shown = p.Shown();
    }
    EXPECT_GE(advanced, mustAdvance);
    EXPECT_GT(shown, s_LevelCount) << "play went past the end of the list and looped";
    // The temporary files of killed writers go when a store is opened next to them.
    const Engine::FileKeyValueStore store(file);
    EXPECT_EQ(TestSupport::FileNamesIn(dir.Path()), std::vector<std::string>{"prefs.json"});
    std::cout << kills << " kills; progress moved on between " << advanced << " of them; level " << shown
              << " reached\n";
}

TEST(SaveCrashTest, TwoWritersOnOneFileNeverLeaveItEmptyOrOutOfStep)
{
    TestSupport::TempDir dir("save-crash-two");
    const fs::path file = dir / "prefs.json";
    std::mt19937 random(1224u);
    std::uniform_int_distribution<int> wait(500, 5000);
    for (int i = 0; i < 60; ++i)
    {
        const Writer first = StartWriter(file);
        const Writer second = StartWriter(file);
        ASSERT_GT(first.Child, 0);
        ASSERT_GT(second.Child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        // Reading while both write: every version published is whole.
        Read(file);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        Kill(first);
        Kill(second);
        Read(file);
        ASSERT_FALSE(HasFailure()) << "round " << i;
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt")) << "round " << i;
    }
}
