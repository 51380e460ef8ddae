// Plays the engine's audio sources through OpenAL: one AL source per AudioSource, one AL buffer per
// clip (kept while the backend lives, since the sound bank is small and reused). Without a sound device
// it says so once and stays silent; the sources keep working as without a backend.
#pragma once

#include "engine/audio/audio_backend.h"

#include <memory>
#include <unordered_map>

namespace Engine
{
class AudioClip;
}

namespace AppAudio
{

class OpenAlBackend : public Engine::IAudioBackend
{
public:
    OpenAlBackend();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // A device was opened.
    bool Available() const { return m_Context != nullptr; }

    void Play(const Engine::AudioSource& source) override;
    void Stop(const Engine::AudioSource& source) override;
    void SetVolume(const Engine::AudioSource& source, float volume) override;
    void SetLoop(const Engine::AudioSource& source, bool loop) override;
    void Release(const Engine::AudioSource& source) override;

private:
    unsigned BufferFor(const std::shared_ptr<const Engine::AudioClip>& clip);
    unsigned SourceFor(const Engine::AudioSource& source);
    // The AL source of an AudioSource, or 0 when it never played.
    unsigned Find(const Engine::AudioSource& source) const;

    // ALCdevice* and ALCcontext*, kept opaque so that AL's headers stay in the source file.
    void* m_Device = nullptr;
    void* m_Context = nullptr;
    struct Buffer
    {
        std::shared_ptr<const Engine::AudioClip> Clip; // keeps the key's clip alive
        unsigned Id = 0;
    };
    std::unordered_map<const Engine::AudioClip*, Buffer> m_Buffers;
    std::unordered_map<const Engine::AudioSource*, unsigned> m_Sources;
};

} // namespace AppAudio
