// The editor's verdict on the open 12x16 grid with three balls, as the web page runs it: in slices of the
// frame (LevelAnalysisTask::SliceBudget) while the editor scene goes on stepping. One iteration is one
// edit and the frames until its verdict line answers; the second benchmark polls the same task alone.
// "longest_frame_ms" / "longest_poll_ms" is the longest step of the whole run, "frames_over" /
// "polls_over" the steps that took more than the budget plus a 1 ms margin (the frame check: at most one
// in a run, for the clock's granularity and the machine's other work), "frames" / "polls" the steps one
// verdict takes.
#include "bench/bench_levels.h"
#include "bench/statistics.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/creator/creator.h"
#include "game/creator/editor_verdict.h"
#include "game/creator/slot.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/level_analysis_task.h"
#include "game/scenes/editor_scene.h"
#include "solver/level_analyzer.h"
#include "solver/level_facts.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace
{
namespace Glidepot = Ostrin::Glidepot;
using Clock = std::chrono::steady_clock;

struct EditorRun
{
    Engine::Runtime Rt;

    EditorRun()
    {
        Engine::Log::SetStderr(false);
        Glidepot::Scenes::EditorSetup setup;
        setup.LevelFolder = std::filesystem::temp_directory_path() / "glidepot-bench-levels";
        Rt.Input().SetScreenSize(1080, 1920);
        Rt.Scenes().SetBuildList(
            {{"Editor", [setup](Engine::Scene& s) { Glidepot::Scenes::BuildEditorScene(s, setup); }}});
        auto& service = Glidepot::Gameplay::LevelAnalysisService::Of(Rt);
        service.SetAnalyzer(std::make_shared<Glidepot::Solver::LevelAnalyzer>(
            Glidepot::Solver::InteractiveStateLimit, Glidepot::Solver::ShippedLevelFacts()));
        service.SetRunMode(Glidepot::Gameplay::AnalysisRunMode::Sliced);
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
    }
    ~EditorRun() { Engine::Log::SetStderr(true); }

    Glidepot::Creator::Creator& Editor()
    {
        return *Rt.Scenes().ActiveScene()->FindObjectOfType<Glidepot::Creator::Creator>();
    }
    Glidepot::Creator::EditorVerdict& Verdict()
    {
        return *Rt.Scenes().ActiveScene()->FindObjectOfType<Glidepot::Creator::EditorVerdict>();
    }
    void Click(const Ostrin::Location& cell, std::int32_t colour, bool target)
    {
        Editor().ActivePlayer = colour;
        Editor().IsTargetPosEnabled = target;
        Editor().ClickSlot(*Editor().GetSlot(cell));
    }
    void Draw(const Glidepot::Data::LevelData& level)
    {
        for (const auto& field : level.Fields)
            Click({field.X, field.Y}, 0, false);
        for (const auto& ball : level.Players)
            Click({ball.X, ball.Y}, ball.Id, false);
        for (const auto& target : level.PlayerTargets)
            Click({target.X, target.Y}, target.Id, true);
    }
};

// The longest of the timed steps, and how many took more than a slice and a 1 ms margin.
struct Steps
{
    Clock::duration Longest{};
    std::int64_t Count = 0, Over = 0;

    template <class F>
    auto Time(F&& step)
    {
        const auto start = Clock::now();
        const auto result = step();
        const auto took = Clock::now() - start;
        Longest = std::max(Longest, took);
        Over += took > Glidepot::Gameplay::LevelAnalysisTask::SliceBudget + std::chrono::milliseconds(1);
        ++Count;
        return result;
    }
    void Report(benchmark::State& state, const std::string& what) const
    {
        state.counters[what + "s"] =
            benchmark::Counter(static_cast<double>(Count), benchmark::Counter::kAvgIterations);
        state.counters["longest_" + what + "_ms"] =
            std::chrono::duration<double, std::milli>(Longest).count();
        state.counters[what + "s_over"] = static_cast<double>(Over);
    }
};

void BM_EditorVerdict_OpenGridInSlicedFrames(benchmark::State& state)
{
    EditorRun run;
    run.Draw(Bench::OpenEditorGrid());
    Steps frames;
    // Two edits: a corner cell goes and comes back, so the first one's check is dropped at once and the
    // second one's is the open grid's again.
    const Ostrin::Location corner{5, 7};
    for (auto _ : state)
    {
        run.Click(corner, 0, false);
        run.Click(corner, 0, false);
        while (frames.Time(
            [&]
            {
                run.Rt.Step(1.0 / 60);
                return run.Verdict().Busy();
            }))
        {
        }
    }
    if (run.Verdict().Line().rfind("Solvable", 0) != 0)
        state.SkipWithError(("the open grid should be solvable: " + run.Verdict().Line()).c_str());
    frames.Report(state, "frame");
}
BENCHMARK(BM_EditorVerdict_OpenGridInSlicedFrames)->Unit(benchmark::kMillisecond)->Apply(Bench::WithMinimum);

// The same verdict's task polled on its own, as the page polls it.
void BM_EditorVerdict_OpenGridSlicedPolls(benchmark::State& state)
{
    auto analyzer = std::make_shared<Glidepot::Solver::LevelAnalyzer>(Glidepot::Solver::InteractiveStateLimit,
                                                                      Glidepot::Solver::ShippedLevelFacts());
    Steps polls;
    for (auto _ : state)
    {
        Glidepot::Gameplay::LevelAnalysisTask task;
        task.Start(analyzer, Glidepot::Gameplay::AnalysisRunMode::Sliced, Bench::OpenEditorGrid(),
                   Glidepot::Gameplay::AnalysisQuestion::Analyze);
        while (!polls.Time([&] { return task.Poll(); }))
        {
        }
    }
    polls.Report(state, "poll");
}
BENCHMARK(BM_EditorVerdict_OpenGridSlicedPolls)->Unit(benchmark::kMillisecond)->Apply(Bench::WithMinimum);

} // namespace
