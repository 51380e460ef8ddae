// What plays sound on a device. The desktop and web frontends implement it (OpenAL); with no backend set
// the runtime is silent and sources only keep their state. Sources are identified by address: a source
// lives at one place from creation until Release.
#pragma once

namespace Engine
{

class AudioSource;

class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    // Start the source's clip from its beginning, with its volume and loop setting; restart it if it plays.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Volume in [0, 1]; applies at once to a playing source and to later plays.
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    virtual void SetLoop(const AudioSource& source, bool loop) = 0;
    // The source is going away: stop it and drop whatever is held for it.
    virtual void Release(const AudioSource& source) = 0;
};

} // namespace Engine
