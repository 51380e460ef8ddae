// A haptics client with no device: it keeps the latest requests for tests and tools, and puts each into
// the event trace as {"ev":"haptic","kind":...} ("LightImpact", ..., "Vibrate", "Continuous" with
// "duration", "StopContinuous").
#pragma once

#include "engine/clients/haptics/haptics_client.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Engine
{

class RecordingHapticsClient : public Castable<RecordingHapticsClient, IHapticsClient>
{
public:
    enum class RequestKind
    {
        Preset,
        Vibrate,
        Continuous,
        StopContinuous,
    };

    struct Request
    {
        RequestKind Kind = RequestKind::Preset;
        HapticType Preset = HapticType::Selection; // for Preset only
        bool AllowFallback = false;                // for Preset only
        float Intensity = 0.0f;                    // for Continuous only
        float Sharpness = 0.0f;                    // for Continuous only
        float Duration = 0.0f;                     // for Continuous only

        // The trace's "kind": the preset's name, or "Vibrate", "Continuous", "StopContinuous".
        std::string KindName() const;
    };

    // Keeps at most capacity requests, dropping the oldest, so a long session does not grow without end.
    explicit RecordingHapticsClient(std::size_t capacity = 1024) : m_Capacity(capacity) {}

    void PlayPreset(HapticType type, bool allowFallback) override;
    void Vibrate() override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

    const std::deque<Request>& Requests() const { return m_Requests; }
    // The KindName of every kept request, oldest first.
    std::vector<std::string> Kinds() const;
    void Clear() { m_Requests.clear(); }

private:
    void Record(const Request& request);

    std::size_t m_Capacity;
    std::deque<Request> m_Requests;
};

} // namespace Engine
