// The game's sounds, computed rather than shipped: each function returns mono samples in [-1, 1] at the
// given rate. Pure arithmetic with its own noise generator, so every platform makes the same samples.
#pragma once

#include <cstddef>
#include <vector>

namespace Ostrin::Glidepot
{

class SoundSynth
{
public:
    // How long each sound is, which fixes its sample count before it is made.
    static constexpr double WinJingleSeconds = 1.0;
    static constexpr double ClickSeconds = 0.03;
    static constexpr double ArrivalKnockSeconds = 0.18;
    static constexpr double PopSeconds = 0.09;
    static constexpr double RefusalPulseSeconds = 0.085;
    static constexpr double RefusalGapSeconds = 0.045;
    static constexpr double RefusalBuzzSeconds = 2.0 * RefusalPulseSeconds + RefusalGapSeconds;
    static constexpr double SlideHissSeconds = 1.0;
    static constexpr double ClackSeconds = 0.06;
    // The samples of that many seconds at the rate (at least one).
    static std::size_t SampleCount(double seconds, int sampleRate);

    // A rising four-note major arpeggio with a bell-like ring, about a second long.
    static std::vector<float> WinJingle(int sampleRate);
    // A short, bright tick for interface presses.
    static std::vector<float> Click(int sampleRate);
    // A wooden knock: a falling low thump with a soft noise transient.
    static std::vector<float> ArrivalKnock(int sampleRate);
    // A small upward pop.
    static std::vector<float> Pop(int sampleRate);
    // Two low, buzzing pulses: "that will not go".
    static std::vector<float> RefusalBuzz(int sampleRate);
    // A soft hiss that loops without a seam (one second per pass).
    static std::vector<float> SlideHiss(int sampleRate);
    // Two hard balls meeting: a short, high, falling clack.
    static std::vector<float> Clack(int sampleRate);
};

} // namespace Ostrin::Glidepot
