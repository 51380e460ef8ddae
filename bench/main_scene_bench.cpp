// The "Main" scene on square boards of 5x5 to 40x40 cells (the argument is the side): one frame while a
// ball slides across it; building the board (the scene load and the map controller's first frame); and
// loading the next board over it. Together they are the scaling table of the README. Run in a Release
// build.
#include "bench/statistics.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/settings/level_list_settings.h"
#include "tests/support/full_board.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::Gameplay::PlayerController;

struct MainRun
{
    Engine::Runtime Rt;
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();

    explicit MainRun(std::string level)
    {
        Engine::Log::SetStderr(false);
        Levels->Levels.push_back({"bench", std::move(level)});
        Rt.Input().SetScreenSize(1080, 1920);
        Rt.Scenes().SetBuildList(
            {{"Main", [this](Engine::Scene& s) { Ostrin::Glidepot::Scenes::BuildMainScene(s, Levels); }},
             {"Empty", [](Engine::Scene&) {}}});
    }
    ~MainRun() { Engine::Log::SetStderr(true); }

    // "Main" and its first frame, in which the map controller builds the board.
    void Load()
    {
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
    }
    void Unload() { Rt.Scenes().LoadSceneNow(1); }
};

int Side(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

std::size_t Cells(const benchmark::State& state)
{
    return static_cast<std::size_t>(Side(state) * Side(state));
}

void BoardSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("side");
    for (int side : {5, 10, 20, 40})
        b->Arg(side);
    Bench::WithMinimum(b);
}

void BM_MainFrame_BallSliding(benchmark::State& state)
{
    MainRun run(TestSupport::FullBoardLevelText(Side(state)));
    run.Load();
    Engine::Input& input = run.Rt.Input();
    bool right = true;
    Engine::Key held = Engine::Key::None;
    std::int64_t frames = 0, sliding = 0;
    for (auto _ : state)
    {
        // A new slide as soon as the last one has ended: the key goes down for one frame.
        if (held != Engine::Key::None)
        {
            input.SetKey(held, false);
            held = Engine::Key::None;
        }
        PlayerController* match = PlayerController::Instance();
        if (!match->IsPlayerMoving)
        {
            held = right ? Engine::Key::D : Engine::Key::A;
            input.SetKey(held, true);
            right = !right;
        }
        run.Rt.Step(1.0 / 60);
        ++frames;
        sliding += match->IsPlayerMoving ? 1 : 0;
    }
    if (MapController::GetFields()->size() != Cells(state) || PlayerController::Instance()->IsGameEnded)
        state.SkipWithError("the board is not the square board in play");
    state.counters["sliding"] =
        benchmark::Counter(static_cast<double>(sliding) / static_cast<double>(frames));
}
BENCHMARK(BM_MainFrame_BallSliding)->Apply(BoardSizes);

// Building a board in a scene without one: the load of "Main" and its first frame. The teardown of the
// last board is outside the timing; BM_ReplaceBoard has both.
void BM_BuildBoard(benchmark::State& state)
{
    MainRun run(TestSupport::FullBoardLevelText(Side(state)));
    run.Load(); // the sound bank is made once, on the first load
    for (auto _ : state)
    {
        state.PauseTiming();
        run.Unload();
        state.ResumeTiming();
        run.Load();
    }
    if (MapController::GetFields()->size() != Cells(state))
        state.SkipWithError("the board was not built");
}
BENCHMARK(BM_BuildBoard)->Apply(BoardSizes);

// Loading "Main" over itself, as the next level does: the old board is torn down, the new one built.
void BM_ReplaceBoard(benchmark::State& state)
{
    MainRun run(TestSupport::FullBoardLevelText(Side(state)));
    run.Load();
    for (auto _ : state)
        run.Load();
    if (MapController::GetFields()->size() != Cells(state))
        state.SkipWithError("the board was not built");
}
BENCHMARK(BM_ReplaceBoard)->Apply(BoardSizes);

// A shipped-size board: most of the 20x20 square is background tiles instead.
void BM_BuildBoard_SmallLevelOnTheBackground(benchmark::State& state)
{
    MainRun run(
        R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":-2},{"X":0,"Y":-1},{"X":0,"Y":0},{"X":0,"Y":1},)"
        R"({"X":1,"Y":0}],"Players":[{"Id":1,"X":0,"Y":-2}],"PlayerTargets":[{"Id":1,"X":0,"Y":1}]})");
    run.Load();
    for (auto _ : state)
    {
        state.PauseTiming();
        run.Unload();
        state.ResumeTiming();
        run.Load();
    }
    if (MapController::GetFields()->size() != 6)
        state.SkipWithError("the board was not built");
}
BENCHMARK(BM_BuildBoard_SmallLevelOnTheBackground)->Apply(Bench::WithMinimum);

} // namespace
