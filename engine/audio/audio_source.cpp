/*
 * Keeps the playing state from a start time and the clip's length, and passes each change on to
 * the backend if there is one. IsPlaying never asks the backend, so its answer is the same with or
 * without a device. Backend and clock are looked up from the current runtime at each call.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

IAudioBackend* AudioSource::Backend()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->Service<AudioOutput>().Backend() : nullptr;
}

double AudioSource::Now()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetTime().UnscaledTime : 0.0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Stopped while m_Clip is still the old clip; SetLoop then finds nothing playing and leaves
    // the start time alone.
    Stop();
    m_Clip = std::move(clip);
    SetLoop(m_Clip && m_Clip->Loop());
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (IAudioBackend* backend = Backend())
        backend->SetVolume(*this, m_Volume);
}

void AudioSource::SetLoop(bool loop)
{
    if (loop == m_Loop)
        return;
    // Leaving a loop while it plays: the pass under way is the last, so IsPlaying ends with it.
    if (!loop && IsPlaying())
    {
        // Moves the start to that of the current pass: a 2 s clip started at 10 and unlooped at 15
        // gets 15 - fmod(5, 2) = 14, so it ends at 16. m_Loop changes only afterwards, because
        // IsPlaying reads it.
        double length = m_Clip->Length();
        m_StartedAt = Now() - std::fmod(Now() - m_StartedAt, length);
    }
    m_Loop = loop;
    if (IAudioBackend* backend = Backend())
        backend->SetLoop(*this, m_Loop);
}

void AudioSource::Play()
{
    if (!m_Clip || m_Clip->SampleCount() == 0 || !IsActiveAndEnabled())
        return;
    m_Playing = true;
    m_StartedAt = Now();
    if (IAudioBackend* backend = Backend())
        backend->Play(*this);
}

void AudioSource::Stop()
{
    if (!m_Playing)
        return;
    m_Playing = false;
    if (IAudioBackend* backend = Backend())
        backend->Stop(*this);
}

bool AudioSource::IsPlaying() const
{
    if (!m_Playing || !m_Clip)
        return false;
    return m_Loop || Now() - m_StartedAt < m_Clip->Length();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    // Released even when nothing plays, as the backend may still hold something for this address.
    m_Playing = false;
    if (IAudioBackend* backend = Backend())
        backend->Release(*this);
}

} // namespace Engine
