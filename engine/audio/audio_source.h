// A component that plays one clip: play from the start, stop, a volume that stays for later plays, and
// looping. What it asks goes to the runtime's audio backend (AudioOutput); without one it only keeps its
// state, so IsPlaying still answers as a device would (by the clip's length in unscaled time).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <memory>

namespace Engine
{

class IAudioBackend;

class AudioSource : public Component
{
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    // Stops what plays and takes the clip's own loop flag as this source's.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return m_Volume; }
    // Clamped to [0, 1]; a non-finite value counts as 0.
    void SetVolume(float volume);

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning (again, if it plays). Nothing without a clip with samples, or while
    // the source is not active and enabled.
    void Play();
    void Stop();
    // Until Stop, or until a clip that does not loop has played through.
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    static IAudioBackend* Backend();
    static double Now();

    std::shared_ptr<const AudioClip> m_Clip;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_Playing = false;
    double m_StartedAt = 0.0;
};

} // namespace Engine
