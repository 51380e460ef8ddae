// Reading and writing a stored-data text of many keys (a prefs file or a remote configuration someone
// filled): objects are built without a lookup per key, so the time grows in step with the key count.
#include "bench/statistics.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
std::string StoreText(int keys)
{
    Engine::KeyValueStore::ValueMap values;
    for (int i = 0; i < keys; ++i)
        values["key-" + std::to_string(i)] = i;
    return Engine::KeyValuesToText(values);
}

void BM_KeyValuesFromText(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string text = StoreText(keys);
    for (auto _ : state)
    {
        const auto values = Engine::KeyValuesFromText(text, "bench");
        if (values.size() != static_cast<std::size_t>(keys))
        {
            state.SkipWithError("the text was not read as expected");
            break;
        }
    }
}
BENCHMARK(BM_KeyValuesFromText)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Bench::WithMinimum);

void BM_KeyValuesToText(benchmark::State& state)
{
    const auto values = Engine::KeyValuesFromText(StoreText(static_cast<int>(state.range(0))), "bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::KeyValuesToText(values));
}
BENCHMARK(BM_KeyValuesToText)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Bench::WithMinimum);

} // namespace
