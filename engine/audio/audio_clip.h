// A sound held in memory: mono PCM samples at a sample rate. A clip is immutable once made; every source
// that plays it shares it (std::shared_ptr<const AudioClip>), and a backend may key its buffers on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class AudioClip
{
public:
    // Samples are kept in [-1, 1]: values outside are clamped, non-finite ones become silence. The sample
    // rate must be positive (std::invalid_argument otherwise).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, bool loop = false);
    // 16-bit PCM, full scale at 32767.
    static AudioClip FromInt16(std::string name, const std::vector<std::int16_t>& samples, int sampleRate,
                               bool loop = false);

    const std::string& Name() const { return m_Name; }
    const std::vector<float>& Samples() const { return m_Samples; }
    int SampleRate() const { return m_SampleRate; }
    std::size_t SampleCount() const { return m_Samples.size(); }
    // Seconds of sound in one pass.
    double Length() const { return static_cast<double>(m_Samples.size()) / m_SampleRate; }
    // Made to repeat without a seam; a source given this clip loops unless told otherwise.
    bool Loop() const { return m_Loop; }

    // The samples as 16-bit PCM, the form most audio devices take.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string m_Name;
    std::vector<float> m_Samples;
    int m_SampleRate;
    bool m_Loop;
};

} // namespace Engine
