// Reading level texts: the 20x20 board that the board-building benchmarks load (about 10 KB, 400 floor
// cells, one ball, one target) and the largest level of the shipped pack. The general reader, which
// ParseLevel leaves unusual texts to, is measured on the board for comparison.
#include "bench/statistics.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "tests/support/full_board.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;

using Parse = LevelData (*)(const std::string&, const std::string&);

void ParseRepeatedly(benchmark::State& state, Parse parse, const std::string& text, std::size_t fields)
{
    for (auto _ : state)
    {
        LevelData level = parse(text, "bench");
        benchmark::DoNotOptimize(level.Fields.data());
        if (level.Fields.size() != fields)
        {
            state.SkipWithError("the text was not read as expected");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseLevel_20x20Board(benchmark::State& state)
{
    ParseRepeatedly(state, &LevelSerializer::ParseLevel, TestSupport::FullBoardLevelText(), 400);
}
BENCHMARK(BM_ParseLevel_20x20Board)->Apply(Bench::WithMinimum);

void BM_ParseLevelDocument_20x20Board(benchmark::State& state)
{
    ParseRepeatedly(state, &LevelSerializer::ParseLevelDocument, TestSupport::FullBoardLevelText(), 400);
}
BENCHMARK(BM_ParseLevelDocument_20x20Board)->Apply(Bench::WithMinimum);

void BM_ParseLevel_LargestShippedLevel(benchmark::State& state)
{
    std::string largest;
    for (const auto& resource : Ostrin::Glidepot::ShippedLevelResources())
        if (resource.Text.size() > largest.size())
            largest = resource.Text;
    const std::size_t fields = LevelSerializer::ParseLevel(largest, "bench").Fields.size();
    ParseRepeatedly(state, &LevelSerializer::ParseLevel, largest, fields);
}
BENCHMARK(BM_ParseLevel_LargestShippedLevel)->Apply(Bench::WithMinimum);

} // namespace
