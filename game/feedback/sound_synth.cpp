/*
 * Computes the game's sounds as float samples from sine waves and seeded noise. Each generator
 * sizes its buffer through SampleCount, fills it and scales it to a chosen peak. The one-shot
 * sweeps and the jingle then fade their ends, while the buzz shapes its own pulses and the hiss
 * must loop without a gap. Nothing is kept between calls, so a sample rate gives the same samples
 * each time.
 */
#include "game/feedback/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Ostrin::Glidepot
{

namespace
{
constexpr double Pi = 3.14159265358979323846;

// xorshift32: the same noise on every platform, unlike the standard distributions.
class Noise
{
public:
    // Xorshift never leaves a state of 0, so a zero seed becomes 1.
    explicit Noise(std::uint32_t seed) : m_State(seed ? seed : 1u) {}
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // Dividing the 32-bit state by 2^31 gives 0 to 2, shifted here to -1 to 1.
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_State;
};

std::size_t Samples(double seconds, int sampleRate)
{
    return SoundSynth::SampleCount(seconds, sampleRate);
}

// Short fades at both ends, so a sound never starts or stops with a click.
void Fade(std::vector<float>& s, int sampleRate, double inSeconds, double outSeconds)
{
    // Clamped to the buffer, so a sound shorter than its fade is not indexed out of range.
    std::size_t in = std::min(s.size(), Samples(inSeconds, sampleRate));
    std::size_t out = std::min(s.size(), Samples(outSeconds, sampleRate));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Normalize(std::vector<float>& s, float peak)
{
    float max = 0.0f;
    for (float v : s)
        max = std::max(max, std::abs(v));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (max <= 0.0f)
        return;
    for (float& v : s)
        v *= peak / max;
}

// A tone whose frequency glides exponentially from f0 to f1 over the sound, with an exponential decay.
std::vector<float> Sweep(int sampleRate, double seconds, double f0, double f1, double decay)
{
    std::vector<float> s(Samples(seconds, sampleRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / sampleRate;
        // Equal times give equal frequency ratios: from 380 to 950 the midpoint is about 601, not
        // 665. Both ends must be above zero.
        double f = f0 * std::pow(f1 / f0, t / seconds);
        // Phase is summed step by step because f changes with each sample; sin(2 * Pi * f * t)
        // would sweep at the wrong pitch.
        phase += 2.0 * Pi * f / sampleRate;
        s[i] = static_cast<float>(std::sin(phase) * std::exp(-t / decay));
    }
    return s;
}
} // namespace

std::size_t SoundSynth::SampleCount(double seconds, int sampleRate)
{
    // At least one sample, even for zero seconds; 0.11 s at 44100 gives 4851.
    return static_cast<std::size_t>(std::max(1.0, std::round(seconds * std::max(sampleRate, 1))));
}

std::vector<float> SoundSynth::WinJingle(int sampleRate)
{
    constexpr double Notes[] = {523.25, 659.25, 783.99, 1046.50}; // C5 E5 G5 C6
    constexpr double Step = 0.11;
    constexpr double Ring = 0.32;
    std::vector<float> s(Samples(WinJingleSeconds, sampleRate), 0.0f);
    for (std::size_t n = 0; n < std::size(Notes); ++n)
    {
        // SampleCount never returns 0, so the first note starts at sample 1.
        std::size_t start = Samples(Step * static_cast<double>(n), sampleRate);
        // The last note rings longer: the jingle lands on it.
        double ring = n + 1 == std::size(Notes) ? Ring * 1.6 : Ring;
        // Every note rings on to the end of the buffer and adds to the earlier ones, so they
        // overlap.
        for (std::size_t i = start; i < s.size(); ++i)
        {
            double t = static_cast<double>(i - start) / sampleRate;
            double w = 2.0 * Pi * Notes[n] * t;
            double tone = std::sin(w) + 0.3 * std::sin(2.0 * w) + 0.1 * std::sin(3.0 * w);
            // A 4 ms rise from zero keeps a note from clicking as it enters over the others.
            double attack = std::min(1.0, t / 0.004);
            s[i] += static_cast<float>(tone * attack * std::exp(-t / ring));
        }
    }
    // The summed notes can exceed 1, so they are scaled first; the fade after it only lowers
    // samples and cannot break the peak.
    Normalize(s, 0.8f);
    Fade(s, sampleRate, 0.002, 0.08);
    return s;
}

std::vector<float> SoundSynth::Click(int sampleRate)
{
    std::vector<float> s = Sweep(sampleRate, ClickSeconds, 2200.0, 1800.0, 0.006);
    Normalize(s, 0.6f);
    Fade(s, sampleRate, 0.001, 0.005);
    return s;
}

std::vector<float> SoundSynth::ArrivalKnock(int sampleRate)
{
    std::vector<float> s = Sweep(sampleRate, ArrivalKnockSeconds, 190.0, 85.0, 0.045);
    Noise noise(0x6b6e6f63u);
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        double t = static_cast<double>(i) / sampleRate;
        // A one-pole low-pass: low moves a quarter of the way to each new noise value, which dulls
        // the noise.
        low += 0.25f * (noise.Next() - low);
        // The noise decays in 8 ms against 45 ms for the tone, so it colours only the strike.
        s[i] += static_cast<float>(0.6 * low * std::exp(-t / 0.008));
    }
    Normalize(s, 0.9f);
    Fade(s, sampleRate, 0.0005, 0.02);
    return s;
}

std::vector<float> SoundSynth::Pop(int sampleRate)
{
    std::vector<float> s = Sweep(sampleRate, PopSeconds, 380.0, 950.0, 0.03);
    Normalize(s, 0.7f);
    Fade(s, sampleRate, 0.001, 0.015);
    return s;
}

std::vector<float> SoundSynth::Clack(int sampleRate)
{
    std::vector<float> s = Sweep(sampleRate, ClackSeconds, 2300.0, 1250.0, 0.004);
    Normalize(s, 0.75f);
    Fade(s, sampleRate, 0.0005, 0.03);
    return s;
}

std::vector<float> SoundSynth::RefusalBuzz(int sampleRate)
{
    constexpr double Base = 110.0;
    constexpr double Pulse = RefusalPulseSeconds;
    constexpr double Gap = RefusalGapSeconds;
    std::vector<float> s(Samples(RefusalBuzzSeconds, sampleRate), 0.0f);
    for (int p = 0; p < 2; ++p)
    {
        std::size_t start = Samples((Pulse + Gap) * p, sampleRate);
        std::size_t length = Samples(Pulse, sampleRate);
        // The second bound guards the buffer end, since start and length are rounded separately.
        for (std::size_t i = 0; i < length && start + i < s.size(); ++i)
        {
            // Time restarts with each pulse, so both sound the same.
            double t = static_cast<double>(i) / sampleRate;
            double w = 2.0 * Pi * Base * t;
            // A square wave kept to its first odd harmonics: buzzy without aliasing.
            double square = 0.0;
            for (int h = 1; h <= 9; h += 2)
                square += std::sin(h * w) / h;
            // Rises over 5 ms and falls over the last 12 ms: 0.5 at t = 0.0025. Rounding can carry
            // t past Pulse, where this turns negative and the max below gives silence.
            double edge = std::min({1.0, t / 0.005, (Pulse - t) / 0.012});
            s[start + i] = static_cast<float>(square * std::max(0.0, edge));
        }
    }
    Normalize(s, 0.7f);
    return s;
}

std::vector<float> SoundSynth::SlideHiss(int sampleRate)
{
    std::size_t length = Samples(SlideHissSeconds, sampleRate);
    // An eighth of the pass, and at least 1 because the cross-fade divides by it.
    std::size_t blend = std::max<std::size_t>(1, length / 8);
    // Filtered noise one blend longer than a pass; the extra tail is cross-faded into the head so the
    // end of a pass leads straight into its start.
    std::vector<float> raw(length + blend);
    Noise noise(0x68697373u);
    float low = 0.0f;
    float lower = 0.0f;
    // The one-pole coefficient for a 1400 Hz cutoff, about 0.18 at 44100.
    float cutoff = static_cast<float>(1.0 - std::exp(-2.0 * Pi * 1400.0 / std::max(sampleRate, 1)));
    float rumble = static_cast<float>(1.0 - std::exp(-2.0 * Pi * 120.0 / std::max(sampleRate, 1)));
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        low += cutoff * (noise.Next() - low);
        lower += rumble * (low - lower);
        // Subtracting the 120 Hz low-pass from the 1400 Hz one leaves the band between them.
        raw[i] = low - lower;
    }
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < blend; ++i)
    {
        double a = static_cast<double>(i) / static_cast<double>(blend);
        double in = std::sin(0.5 * Pi * a);
        double out = std::cos(0.5 * Pi * a);
        // At i = 0 this is raw[length], the sample that follows the pass's last one, so the seam
        // is continuous. Sine and cosine weights keep the noise power even, as their squares sum
        // to 1.
        s[i] = static_cast<float>(in * s[i] + out * raw[length + i]);
    }
    // A slow swell, two per pass, so the hiss breathes a little as the ball rolls.
    for (std::size_t i = 0; i < length; ++i)
    {
        // Two whole cycles bring the gain back to 1.0 at the loop point; a fractional count would
        // make it jump there. The gain dips to 0.7 in between.
        double phase = 2.0 * Pi * 2.0 * static_cast<double>(i) / static_cast<double>(length);
        s[i] *= static_cast<float>(0.85 + 0.15 * std::cos(phase));
    }
    // No Fade here: it would cut a silent notch into every pass of the loop.
    Normalize(s, 0.35f);
    return s;
}

} // namespace Ostrin::Glidepot
