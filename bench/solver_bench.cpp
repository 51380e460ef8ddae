// The solver on the hardest level of the shipped pack (the one with the most reachable positions): the
// whole reachable graph with the dead-end analysis, as validate and solve run it, and the search that
// stops at the first win, as the in-game questions run it. "generated/s" counts the positions generated
// per second (repeats included): successors in the forward search, predecessors in the dead-end analysis;
// "states" the distinct positions found.
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/search.h"

#include <benchmark/benchmark.h>

namespace
{
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Solver::Search;
using Ostrin::Glidepot::Solver::SearchOptions;

const LevelData& HardestShippedLevel()
{
    static const LevelData hardest = []
    {
        const LevelSerializer serializer;
        LevelData best;
        std::int64_t most = -1;
        for (const auto& resource : Ostrin::Glidepot::ShippedLevelResources())
        {
            LevelData level = serializer.DeserializeLevel(resource);
            const std::int64_t states = Search(level).States;
            if (states > most)
            {
                most = states;
                best = std::move(level);
            }
        }
        return best;
    }();
    return hardest;
}

void SearchRepeatedly(benchmark::State& state, bool wholeGraph)
{
    const LevelData& level = HardestShippedLevel();
    std::int64_t generated = 0, states = 0;
    for (auto _ : state)
    {
        const auto result =
            Search(level, SearchOptions{Ostrin::Glidepot::Solver::DefaultStateLimit, wholeGraph});
        benchmark::DoNotOptimize(result.States);
        if (result.Verdict != Ostrin::Glidepot::Gameplay::LevelVerdict::Solvable)
        {
            state.SkipWithError("the hardest shipped level was not solved");
            break;
        }
        generated += result.Generated + result.Predecessors;
        states = result.States;
    }
    state.counters["generated/s"] =
        benchmark::Counter(static_cast<double>(generated), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(states);
}

void BM_Solver_HardestShippedLevel_WholeGraph(benchmark::State& state)
{
    SearchRepeatedly(state, true);
}
BENCHMARK(BM_Solver_HardestShippedLevel_WholeGraph)->Unit(benchmark::kMillisecond);

void BM_Solver_HardestShippedLevel_FirstWin(benchmark::State& state)
{
    SearchRepeatedly(state, false);
}
BENCHMARK(BM_Solver_HardestShippedLevel_FirstWin)->Unit(benchmark::kMillisecond);

} // namespace
