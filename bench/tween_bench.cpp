// One frame of the tween engine while a ball slides: a slide-shaped sequence (a progress tween and a
// callback per crossed cell, rebuilt when it completes) beside 400 long tweens that are playing but
// barely change, such as a board's idle effects.
#include "bench/statistics.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_engine.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

void BuildSlide(Engine::TweenEngine& engine, float& progress, int& painted)
{
    constexpr int kCells = 6;
    constexpr float kCell = 0.1f;
    auto seq = engine.NewSequence();
    progress = 0.0f;
    for (int k = 1; k <= kCells; ++k)
        seq->InsertCallback(kCell * static_cast<float>(k), [&painted] { ++painted; });
    seq->InsertCallback(kCell * (kCells - 1), [&painted] { ++painted; });
    auto tween = engine.To([&progress] { return progress; }, [&progress](float v) { progress = v; }, 1.0f,
                           kCell * kCells);
    tween->SetEase(Engine::Ease::Linear).OnUpdate([&progress] { benchmark::DoNotOptimize(progress); });
    seq->Insert(0.0f, *tween);
    seq->OnComplete([&engine, &progress, &painted] { BuildSlide(engine, progress, painted); });
}

void BM_TweenFrame_OneSequenceAnd400IdleTweens(benchmark::State& state)
{
    Engine::Runtime rt;
    Engine::TweenEngine& engine = Engine::TweenEngine::Of(rt);
    std::array<float, 400> idle{};
    for (float& value : idle)
        engine.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1e9f)
            ->SetEase(Engine::Ease::Linear);
    float progress = 0.0f;
    int painted = 0;
    BuildSlide(engine, progress, painted);

    Engine::Time& time = rt.GetTime();
    for (auto _ : state)
    {
        time.GameTime += 1.0 / 60.0;
        time.UnscaledTime += 1.0 / 60.0;
        engine.Update();
    }
    benchmark::DoNotOptimize(idle.data());
    state.counters["painted"] = painted;
    state.counters["playing"] = static_cast<double>(engine.PlayingCount());
}
BENCHMARK(BM_TweenFrame_OneSequenceAnd400IdleTweens)->Apply(Bench::WithMinimum);

} // namespace
