// The solver on the hardest level of the shipped pack (the one with the most reachable positions): the
// whole reachable graph with the dead-end analysis, as validate and solve run it, and the search that
// stops at the first win, as the in-game questions run it. "generated/s" counts the positions generated
// per second (repeats included): successors in the forward search, predecessors in the dead-end analysis;
// "states" the distinct positions found. The forward search alone (no dead-end pass) is there to set the
// whole-graph analysis against; the open editor grid is the editor's verdict at its worst; the dead-end
// answer is what the board asks after a slide, from the pack's table.
#include "bench/bench_levels.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/played_level.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/level_analyzer.h"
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

using Bench::OpenEditorGrid;

void SearchRepeatedly(benchmark::State& state, const LevelData& level, bool wholeGraph, bool deadEnds = true)
{
    std::int64_t generated = 0, states = 0;
    for (auto _ : state)
    {
        SearchOptions options{Ostrin::Glidepot::Solver::DefaultStateLimit, wholeGraph};
        options.DeadEndPass = deadEnds;
        const auto result = Search(level, options);
        benchmark::DoNotOptimize(result.States);
        if (result.Verdict != Ostrin::Glidepot::Gameplay::LevelVerdict::Solvable)
        {
            state.SkipWithError("the level was not solved");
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
    SearchRepeatedly(state, HardestShippedLevel(), true);
}
BENCHMARK(BM_Solver_HardestShippedLevel_WholeGraph)->Unit(benchmark::kMillisecond);

void BM_Solver_HardestShippedLevel_Forward(benchmark::State& state)
{
    SearchRepeatedly(state, HardestShippedLevel(), true, false);
}
BENCHMARK(BM_Solver_HardestShippedLevel_Forward)->Unit(benchmark::kMillisecond);

void BM_Solver_HardestShippedLevel_FirstWin(benchmark::State& state)
{
    SearchRepeatedly(state, HardestShippedLevel(), false);
}
BENCHMARK(BM_Solver_HardestShippedLevel_FirstWin)->Unit(benchmark::kMillisecond);

// One editor verdict (Analyze) of the open grid.
void BM_Solver_OpenEditorGrid_WholeGraph(benchmark::State& state)
{
    SearchRepeatedly(state, OpenEditorGrid(), true);
}
BENCHMARK(BM_Solver_OpenEditorGrid_WholeGraph)->Unit(benchmark::kMillisecond);

void BM_Solver_OpenEditorGrid_Forward(benchmark::State& state)
{
    SearchRepeatedly(state, OpenEditorGrid(), true, false);
}
BENCHMARK(BM_Solver_OpenEditorGrid_Forward)->Unit(benchmark::kMillisecond);

// The dead-end answer after a slide: a position of a shipped level on a mirrored pass, looked up in the
// pack's table. Arg 0: the hardest level (most positions); 1: the level with the most dead ends, asked
// about one of them.
void BM_DeadEndAnswer(benchmark::State& state)
{
    namespace Gameplay = Ostrin::Glidepot::Gameplay;
    namespace Solver = Ostrin::Glidepot::Solver;
    const LevelSerializer serializer;
    const auto resources = Ostrin::Glidepot::ShippedLevelResources();
    const Engine::TextResource* chosen = nullptr;
    std::int64_t best = -1;
    for (const auto& resource : resources)
        for (const Solver::LevelFacts& facts : Solver::ShippedLevelFacts())
            if (facts.Name == resource.Name)
            {
                const std::int64_t figure = state.range(0) == 0 ? facts.States : facts.DeadEnds;
                if (figure > best)
                {
                    best = figure;
                    chosen = &resource;
                }
            }
    if (!chosen)
    {
        state.SkipWithError("the pack's table is empty");
        return;
    }
    const LevelData level = serializer.DeserializeLevel(*chosen);
    std::int32_t maxX = -1, maxY = -1;
    for (const auto& f : level.Fields)
    {
        maxX = std::max(maxX, f.X);
        maxY = std::max(maxY, f.Y);
    }
    const Gameplay::BoardMirror mirror{false, true, maxX, maxY};
    const Solver::LevelAnalyzer analyzer(Solver::InteractiveStateLimit, Solver::ShippedLevelFacts());
    const auto table = analyzer.KnownDeadEnds(
        Gameplay::PlayedLevel{chosen->Name, Gameplay::LevelContentHash(chosen->Text), level, mirror});
    // The board's position: the level's start mirrored, ids from 0; for a dead end, one found by the search.
    LevelData position;
    for (const auto& p : level.Players)
    {
        const auto cell = mirror.Apply(Ostrin::Location(p.X, p.Y));
        position.Players.emplace_back(p.Id - 1, cell.X, cell.Y);
    }
    if (state.range(0) == 1)
    {
        const auto farthest = Solver::ReachedPositions(level, Solver::DefaultStateLimit, 0, 1000);
        for (const auto& reached : farthest.Positions)
        {
            LevelData candidate;
            for (const auto& b : reached.Balls)
            {
                const auto cell = mirror.Apply(Ostrin::Location(b.X, b.Y));
                candidate.Players.emplace_back(b.Id - 1, cell.X, cell.Y);
            }
            if (table->CanReachWin(candidate) == Gameplay::LevelVerdict::Unsolvable)
            {
                position = candidate;
                break;
            }
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(table->CanReachWin(position));
    state.SetLabel(chosen->Name);
}
BENCHMARK(BM_DeadEndAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
