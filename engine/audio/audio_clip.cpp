/*
 * Holds samples given up front or computes them on the first request, and converts both ways to
 * 16-bit PCM. Either way they pass through Clamped before they are stored, and m_Made tells
 * readers that m_Samples is final. After that the vector is only read.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, bool loop)
    : AudioClip(std::move(name), samples.size(), sampleRate, loop, nullptr)
{
    m_Samples = Clamped(std::move(samples));
    // Without this, Samples() would run its making step with a null m_Make and replace the samples
    // with silence.
    m_Made = true;
}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, int sampleRate, bool loop,
                     std::function<std::vector<float>()> make)
    : m_Name(std::move(name)), m_SampleCount(sampleCount), m_SampleRate(sampleRate), m_Loop(loop),
      m_Make(std::move(make))
{
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": sample rate must be positive");
}

std::vector<float> AudioClip::Clamped(std::vector<float> samples)
{
    // std::clamp would let NaN through, hence the test first.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return samples;
}

const std::vector<float>& AudioClip::Samples() const
{
    // Pairs with the release store below: a thread that sees true also sees the finished samples.
    // If m_Make throws, call_once stays open and the next call tries again.
    if (!m_Made.load(std::memory_order_acquire))
        std::call_once(m_Making,
                       [this]
                       {
                           std::vector<float> made = m_Make ? Clamped(m_Make()) : std::vector<float>{};
                           // Keeps the promised count, on which Length() rests.
                           made.resize(m_SampleCount, 0.0f);
                           m_Samples = std::move(made);
                           m_Made.store(true, std::memory_order_release);
                       });
    return m_Samples;
}

AudioClip AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples, int sampleRate,
                               bool loop)
{
    std::vector<float> converted;
    converted.reserve(samples.size());
    // -32768 gives slightly less than -1 and is clamped, so ToInt16 returns it as -32767.
    for (std::int16_t s : samples)
        converted.push_back(static_cast<float>(s) / 32767.0f);
    return AudioClip(std::move(name), std::move(converted), sampleRate, loop);
}

std::vector<std::int16_t> AudioClip::ToInt16() const
{
    std::vector<std::int16_t> out;
    const std::vector<float>& samples = Samples();
    out.reserve(samples.size());
    for (float s : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
    return out;
}

} // namespace Engine
