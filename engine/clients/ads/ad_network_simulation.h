// How the simulated ad network behaves. The same settings and seed give the same answers in the same
// order, so a headless run is repeatable.
#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

struct AdNetworkSimulation
{
    // Chance that a load is filled; an unfilled load fails with "No fill".
    double FillRate = 1.0;
    // Unscaled seconds from a load to its answer.
    double Latency = 0.5;
    // The first this many loads fail, whatever the fill rate (a network that is down at start).
    int Failures = 0;
    // Unscaled seconds from Initialize to its completion.
    double InitializationLatency = 0.0;
    std::uint64_t Seed = 1;

    // Reads "fill=F,latency=S,fail=N" (also "init=S" and "seed=N"); any subset, in any order, over the
    // defaults above. Throws DataError("--ads: <reason>") for an unknown key or a value out of range
    // (fill outside 0..1, a negative or non-finite time, a negative count).
    static AdNetworkSimulation Parse(const std::string& text);
};

} // namespace Engine
