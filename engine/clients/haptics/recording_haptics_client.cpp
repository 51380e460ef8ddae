/*
 * Turns each haptic call into a Request and passes it to Record, which stores it in a bounded
 * deque and then emits it when tracing is on. The two steps are independent, so a capacity of 0
 * keeps nothing yet still traces.
 */
#include "engine/clients/haptics/recording_haptics_client.h"

#include "engine/log/trace.h"

#include <cmath>

namespace Engine
{

// A preset answers with its own name, not "Preset", so the text alone does not tell whether
// fallback was allowed.
std::string RecordingHapticsClient::Request::KindName() const
{
    switch (Kind)
    {
    case RequestKind::Preset:
        return HapticTypeName(Preset);
    case RequestKind::Vibrate:
        return "Vibrate";
    case RequestKind::Continuous:
        return "Continuous";
    case RequestKind::StopContinuous:
        return "StopContinuous";
    }
    return "Unknown";
}

void RecordingHapticsClient::PlayPreset(HapticType type, bool allowFallback)
{
    Request r;
    r.Kind = RequestKind::Preset;
    r.Preset = type;
    r.AllowFallback = allowFallback;
    Record(r);
}

void RecordingHapticsClient::Vibrate()
{
    // Fields not named here keep their defaults, such as Preset = Selection, so a reader must
    // check Kind first.
    Record({.Kind = RequestKind::Vibrate});
}

void RecordingHapticsClient::PlayContinuous(float intensity, float sharpness, float duration)
{
    Record({.Kind = RequestKind::Continuous,
            .Intensity = intensity,
            .Sharpness = sharpness,
            .Duration = duration});
}

void RecordingHapticsClient::StopContinuous()
{
    Record({.Kind = RequestKind::StopContinuous});
}

std::vector<std::string> RecordingHapticsClient::Kinds() const
{
    std::vector<std::string> kinds;
    kinds.reserve(m_Requests.size());
    for (const Request& r : m_Requests)
        kinds.push_back(r.KindName());
    return kinds;
}

void RecordingHapticsClient::Record(const Request& request)
{
    // Capacity 0 has to skip this block: an empty deque would already count as full, and pop_front
    // on it is undefined.
    if (m_Capacity > 0)
    {
        if (m_Requests.size() == m_Capacity)
            m_Requests.pop_front();
        m_Requests.push_back(request);
    }
    if (!Trace::Enabled())
        return;
    Json fields{{"kind", request.KindName()}};
    // Widened to double before rounding to milliseconds, so 0.1f is traced as 0.1 and not as
    // 0.10000000149.
    if (request.Kind == RequestKind::Continuous)
        fields["duration"] = std::round(static_cast<double>(request.Duration) * 1000.0) / 1000.0;
    if (request.Kind == RequestKind::Preset && request.AllowFallback)
        fields["fallback"] = true;
    Trace::Emit("haptic", std::move(fields));
}

} // namespace Engine
