// The clock of one Runtime, advanced once per Step by whoever owns the loop.
#pragma once

#include <cstdint>

namespace Engine
{

struct Time
{
    double GameTime = 0.0;     // scaled seconds since start
    float DeltaTime = 0.0f;    // scaled duration of this frame
    double UnscaledTime = 0.0; // real seconds since start
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;
    // Fixed steps one frame may run; a longer frame drops the rest (50 s of the default step).
    static constexpr int MaxFixedStepsPerFrame = 2500;
    float FixedDeltaTime = 0.02f; // one physics step
    double FixedTime = 0.0;
    std::uint64_t FrameCount = 0; // frames completed before this one; the first frame reads 0
};

} // namespace Engine
