// A sound held in memory: mono PCM samples at a sample rate. A clip is immutable once made; every source
// that plays it shares it (std::shared_ptr<const AudioClip>), and a backend may key its buffers on it.
// A clip may also be made of a sample count and a function that computes the samples: they are computed
// on the first call of Samples() (a device about to play it), so a runtime without one never pays for
// them. Its length is known from the start.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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
    // Samples from make() on first use, clamped as above and cut or padded with silence to sampleCount.
    AudioClip(std::string name, std::size_t sampleCount, int sampleRate, bool loop,
              std::function<std::vector<float>()> make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::vector<float>& Samples() const;
    // Whether the samples exist yet (always for a clip made from samples).
    bool SamplesMade() const { return m_Made.load(std::memory_order_acquire); }
    int SampleRate() const { return m_SampleRate; }
    std::size_t SampleCount() const { return m_SampleCount; }
    // Seconds of sound in one pass.
    double Length() const { return static_cast<double>(m_SampleCount) / m_SampleRate; }
    // Made to repeat without a seam; a source given this clip loops unless told otherwise.
    bool Loop() const { return m_Loop; }

    // The samples as 16-bit PCM, the form most audio devices take.
    std::vector<std::int16_t> ToInt16() const;

private:
    static std::vector<float> Clamped(std::vector<float> samples);

    std::string m_Name;
    std::size_t m_SampleCount;
    int m_SampleRate;
    bool m_Loop;
    std::function<std::vector<float>()> m_Make;
    mutable std::once_flag m_Making;
    mutable std::atomic<bool> m_Made{false};
    mutable std::vector<float> m_Samples;
};

} // namespace Engine
