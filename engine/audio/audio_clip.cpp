#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, bool loop)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_SampleRate(sampleRate), m_Loop(loop)
{
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": sample rate must be positive");
    for (float& s : m_Samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

AudioClip AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples, int sampleRate,
                               bool loop)
{
    std::vector<float> converted;
    converted.reserve(samples.size());
    for (std::int16_t s : samples)
        converted.push_back(static_cast<float>(s) / 32767.0f);
    return AudioClip(std::move(name), std::move(converted), sampleRate, loop);
}

std::vector<std::int16_t> AudioClip::ToInt16() const
{
    std::vector<std::int16_t> out;
    out.reserve(m_Samples.size());
    for (float s : m_Samples)
        out.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
    return out;
}

} // namespace Engine
