// The statistics every benchmark here reports over repetitions, besides Google Benchmark's own mean,
// median and deviation: the minimum, the least disturbed figure on a shared machine.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace Bench
{

inline void WithMinimum(benchmark::internal::Benchmark* b)
{
    b->ComputeStatistics("min", [](const std::vector<double>& v)
                         { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); });
}

} // namespace Bench
