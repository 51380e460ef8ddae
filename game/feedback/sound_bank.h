// The game's six sounds, one per sound id of AudioController, made once from SoundSynth and shared by
// every scene that plays them; their samples are computed when an audio device first needs them. A scene
// builder calls Attach to give its AudioController the sources.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>
#include <vector>

namespace Ostrin::Glidepot
{

class AudioController;

class SoundBank
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Count = 7;

    // The sound ids; gameplay plays Win, Arrival, Refused, Slide and Clack. Click and Pop are for the
    // interface (Click also for choosing a ball, Pop for a target lit).
    enum Id : int
    {
        Win = 0,
        Click = 1,
        Arrival = 2,
        Pop = 3,
        Refused = 4,
        Slide = 5,
        // Two balls meeting at the end of a slide.
        Clack = 6,
    };

    // Indexed by id; made on first use.
    static const std::vector<std::shared_ptr<const Engine::AudioClip>>& Clips();
    // The source volume a slot starts with (Arrival's is replaced on every play).
    static float BaseVolume(int id);

    // Inside a scene builder: adds one child object with an AudioSource per id under the controller's
    // object, each with its clip and base volume (Slide loops), and lists them in Sources in id order.
    static void Attach(AudioController& controller);
};

} // namespace Ostrin::Glidepot
