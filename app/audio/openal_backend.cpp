/*
 * Turns calls on the engine's audio sources into OpenAL calls. The constructor opens the default
 * device and makes a context current; m_Context stays null if either step fails, and the methods
 * test it before they touch AL. Play creates buffers and AL sources on demand and caches them by
 * address. Stop and the setters merely look a source up, so a change made before the first Play
 * reaches AL when Play reads the volume and loop flag.
 */
#include "app/audio/openal_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace AppAudio
{

namespace
{
// The sound libraries under OpenAL print their own diagnostics while probing for a device; on a machine
// without one that is a screenful of noise before our single warning, so they speak into the void.
ALCdevice* OpenQuietly()
{
#ifdef __EMSCRIPTEN__
    // In the browser OpenAL is Web Audio: nothing prints, and the page has no file descriptors to swap.
    return alcOpenDevice(nullptr);
#else
    // Text still buffered belongs to the real stderr, so it is written out before the descriptor
    // is swapped.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Without a saved copy the real stderr could not be brought back, so the swap is skipped if
    // dup failed.
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    // Whatever the libraries left in the buffer has to go to /dev/null now, or it would appear
    // after the restore.
    std::fflush(stderr);
    if (saved >= 0)
    {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0)
        close(null);
    return device;
#endif
}
} // namespace

OpenAlBackend::OpenAlBackend()
{
    ALCdevice* device = OpenQuietly();
    if (device)
    {
        ALCcontext* context = alcCreateContext(device, nullptr);
        // Device and context are stored together and not before the context is current, so a
        // non-null m_Context implies a usable m_Device.
        if (context && alcMakeContextCurrent(context))
        {
            m_Device = device;
            m_Context = context;
        }
        else
        {
            if (context)
                alcDestroyContext(context);
            alcCloseDevice(device);
        }
    }
    if (!m_Context)
        Engine::Log::Warning("audio: no sound device could be opened; the game runs without sound");
}

OpenAlBackend::~OpenAlBackend()
{
    if (!m_Context)
        return;
    // Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
    // source.
    for (auto& [source, id] : m_Sources)
    {
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    for (auto& [clip, buffer] : m_Buffers)
        alDeleteBuffers(1, &buffer.Id);
    // The context is released from use before it is destroyed, and the device closes last, since
    // it cannot close while it has a context.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    alcCloseDevice(static_cast<ALCdevice*>(m_Device));
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const Engine::AudioClip>& clip)
{
    auto it = m_Buffers.find(clip.get());
    if (it != m_Buffers.end())
        return it->second.Id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    const std::vector<std::int16_t> pcm = clip->ToInt16();
    // The size is in bytes: 1000 samples give 2000. AL copies the data, so pcm may go out of scope
    // afterwards.
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    m_Buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
}

unsigned OpenAlBackend::SourceFor(const Engine::AudioSource& source)
{
    if (unsigned id = Find(source))
        return id;
    ALuint id = 0;
    alGenSources(1, &id);
    // The game's sounds are interface sounds: no position, no fall-off.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The key is an address, so Release must drop the entry before another AudioSource can take
    // the same address.
    m_Sources.emplace(&source, id);
    return id;
}

unsigned OpenAlBackend::Find(const Engine::AudioSource& source) const
{
    auto it = m_Sources.find(&source);
    return it == m_Sources.end() ? 0u : it->second;
}

void OpenAlBackend::Play(const Engine::AudioSource& source)
{
    if (!m_Context || !source.Clip() || source.Clip()->SampleCount() == 0)
        return;
    const ALuint buffer = BufferFor(source.Clip());
    const ALuint id = SourceFor(source);
    // AL rejects a new AL_BUFFER on a playing source, hence the stop first; it also makes a
    // repeated Play start from the beginning.
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(id, AL_GAIN, std::clamp(source.Volume(), 0.0f, 1.0f));
    alSourcei(id, AL_LOOPING, source.Loop() ? AL_TRUE : AL_FALSE);
    alSourcePlay(id);
}

void OpenAlBackend::Stop(const Engine::AudioSource& source)
{
    if (unsigned id = m_Context ? Find(source) : 0u)
        alSourceStop(id);
}

void OpenAlBackend::SetVolume(const Engine::AudioSource& source, float volume)
{
    if (unsigned id = m_Context ? Find(source) : 0u)
        alSourcef(id, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlBackend::SetLoop(const Engine::AudioSource& source, bool loop)
{
    if (unsigned id = m_Context ? Find(source) : 0u)
        alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Release(const Engine::AudioSource& source)
{
    auto it = m_Sources.find(&source);
    if (it == m_Sources.end())
        return;
    if (m_Context)
    {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
    }
    m_Sources.erase(it);
}

} // namespace AppAudio
