// The questions a level without a shipped table asks in slices on the web (LevelAnalysisTask, Sliced):
// DeadEnds (the dead-end button on a shared or editor level) and Solve (the hint), polled as the page
// polls them. "longest_poll_ms" is the longest step of the whole run, "polls_over" the steps that took
// more than the budget plus a 1 ms margin, "dead_ends" the positions the table holds.
#include "bench/statistics.h"
#include "game/gameplay/level_analysis_task.h"
#include "solver/level_analyzer.h"
#include "solver/level_facts.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
namespace Glidepot = Ostrin::Glidepot;
using Clock = std::chrono::steady_clock;
using Glidepot::Gameplay::AnalysisQuestion;

// The table at its largest: a 12x16 floor with every tenth cell (on a slant) missing and three balls
// that can never all reach their targets, so each of its 1.8 M positions is a dead end.
const Glidepot::Data::LevelData& DeadEndGrid()
{
    static const Glidepot::Data::LevelData grid = []
    {
        Glidepot::Data::LevelData level;
        for (std::int32_t y = -8; y < 8; ++y)
            for (std::int32_t x = -6; x < 6; ++x)
                if ((x * 7 + y * 3 + 100) % 10 != 0)
                    level.Fields.emplace_back(x, y);
        level.Players = {{1, -2, -2}, {2, 1, 2}, {3, 3, -5}};
        level.PlayerTargets = {{1, -6, 6}, {2, 5, -7}, {3, 0, 6}};
        return level;
    }();
    return grid;
}

void PollQuestion(benchmark::State& state, AnalysisQuestion question)
{
    auto analyzer = std::make_shared<Glidepot::Solver::LevelAnalyzer>(Glidepot::Solver::InteractiveStateLimit,
                                                                      Glidepot::Solver::ShippedLevelFacts());
    Clock::duration longest{};
    std::int64_t polls = 0, over = 0, deadEnds = 0;
    for (auto _ : state)
    {
        Glidepot::Gameplay::LevelAnalysisTask task;
        task.Start(analyzer, Glidepot::Gameplay::AnalysisRunMode::Sliced, DeadEndGrid(), question);
        for (bool done = false; !done; ++polls)
        {
            const auto start = Clock::now();
            done = task.Poll();
            const auto took = Clock::now() - start;
            longest = std::max(longest, took);
            over += took > Glidepot::Gameplay::LevelAnalysisTask::SliceBudget + std::chrono::milliseconds(1);
        }
        deadEnds = task.Result()->DeadEnds;
    }
    state.counters["polls"] =
        benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kAvgIterations);
    state.counters["longest_poll_ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["polls_over"] = static_cast<double>(over);
    state.counters["dead_ends"] = static_cast<double>(deadEnds);
}

void BM_DeadEndQuestion_SlicedPolls(benchmark::State& state)
{
    PollQuestion(state, AnalysisQuestion::DeadEnds);
}
BENCHMARK(BM_DeadEndQuestion_SlicedPolls)->Unit(benchmark::kMillisecond)->Apply(Bench::WithMinimum);

void BM_HintQuestion_SlicedPolls(benchmark::State& state)
{
    PollQuestion(state, AnalysisQuestion::Solve);
}
BENCHMARK(BM_HintQuestion_SlicedPolls)->Unit(benchmark::kMillisecond)->Apply(Bench::WithMinimum);

} // namespace
