// The sound player of a scene: short sounds addressed by a small id (the index in Sources) and the
// user's sound switch, kept under "AUDIO_STATUS". Gameplay reaches it through the static Play and Stop,
// which do nothing while no controller is live. Each controller belongs to its scene, so every load of
// the scene reads the stored switch again.
//
// The trace records what actually sounds, with the controller's id: {"ev":"sound","id":2,"volume":0.37}
// when a source starts, {"ev":"sound-stop","id":5} when Stop reaches a source.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace Ostrin::Glidepot
{

class AudioController : public Engine::Component
{
public:
    // The sounds; the index in the list is the sound id. Set in the scene.
    std::vector<Engine::Handle<Engine::AudioSource>> Sources;

    // The live controller, or null.
    static AudioController* Instance() { return s_Instance.Get(); }

    bool SoundStatus() const { return m_IsSoundActive; }
    // Stored at once. Switching off stops nothing that already plays; later plays stay silent.
    void SetSoundStatus(bool active);

    // With a live controller, a valid id and sound on: start (or restart) that source.
    static void Play(int id);
    // As Play(id), after setting that source's volume, which it keeps for later plays. With sound off the
    // volume is left as it was.
    static void Play(int id, float volume);
    // With a live controller and a valid id: stop that source, whatever the switch says.
    static void Stop(int id);

    void Awake() override;
    void OnDestroy() override;

private:
    // The source at id, or null for an id outside the list or a source that is gone.
    Engine::AudioSource* SourceAt(int id) const;
    void StartSource(Engine::AudioSource& source, int id);

    static inline Engine::Handle<AudioController> s_Instance;
    static inline const std::string m_SoundStatusKey{"AUDIO_STATUS"};
    bool m_IsSoundActive = true;
};

} // namespace Ostrin::Glidepot
