/*
 * Routes static play and stop requests to the live controller, which looks the id up in Sources
 * and drives that source. The instance handle is shared by all controllers and follows the newest
 * one; the sound switch is read from the stored preferences in Awake and written back on each
 * change.
 */
#include "game/feedback/audio_controller.h"

#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/storage/key_value_store.h"

#include <cmath>

namespace Ostrin::Glidepot
{

void AudioController::Awake()
{
    // A later controller takes over from an earlier one.
    s_Instance = this;
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    // Without a stored value the switch keeps its default, on; a stored value other than 1 means
    // off.
    if (prefs.HasKey(m_SoundStatusKey))
        m_IsSoundActive = prefs.GetInt(m_SoundStatusKey) == 1;
}

void AudioController::OnDestroy()
{
    // An earlier controller destroyed after a later one took over must not clear the later one's
    // handle.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void AudioController::SetSoundStatus(bool active)
{
    m_IsSoundActive = active;
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(m_SoundStatusKey, active ? 1 : 0);
    prefs.Save();
}

Engine::AudioSource* AudioController::SourceAt(int id) const
{
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= Sources.size())
        return nullptr;
    return Sources[static_cast<std::size_t>(id)].Get();
}

void AudioController::StartSource(Engine::AudioSource& source, int id)
{
    source.Play();
    if (!source.IsPlaying() || !Engine::Trace::Enabled())
        return;
    // Three decimals hide the float's widening error: 0.37f becomes 0.37, not 0.3700000048.
    double volume = std::round(static_cast<double>(source.Volume()) * 1000.0) / 1000.0;
    Engine::Trace::Emit("sound", {{"id", id}, {"volume", volume}});
}

void AudioController::Play(int id)
{
    AudioController* controller = Instance();
    if (!controller || !controller->m_IsSoundActive)
        return;
    if (Engine::AudioSource* source = controller->SourceAt(id))
        controller->StartSource(*source, id);
}

void AudioController::Play(int id, float volume)
{
    AudioController* controller = Instance();
    if (!controller || !controller->m_IsSoundActive)
        return;
    if (Engine::AudioSource* source = controller->SourceAt(id))
    {
        source->SetVolume(volume);
        controller->StartSource(*source, id);
    }
}

void AudioController::Stop(int id)
{
    AudioController* controller = Instance();
    if (!controller)
        return;
    if (Engine::AudioSource* source = controller->SourceAt(id))
    {
        source->Stop();
        Engine::Trace::Emit("sound-stop", {{"id", id}});
    }
}

} // namespace Ostrin::Glidepot
