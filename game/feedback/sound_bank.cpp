/*
 * Holds one table of sounds and builds from it both the shared clips and the audio sources of a
 * controller. Clips wraps each row's generator in a clip once per process; Attach then gives every
 * controller its own sources over those same clips.
 */
#include "game/feedback/sound_bank.h"

#include "engine/core/runtime.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_synth.h"

namespace Ostrin::Glidepot
{

namespace
{
// A row's position is its sound id, so rows must follow the Id enum. With too few rows the array
// still compiles, and the last ones have a null Name and Make.
struct Slot
{
    const char* Name;
    std::vector<float> (*Make)(int sampleRate);
    // Sets the clip's declared sample count, so it has to be the same length constant that Make
    // uses.
    double Seconds;
    bool Loop;
    float Volume;
};

// In id order.
constexpr Slot Slots[SoundBank::Count] = {
    {"win", &SoundSynth::WinJingle, SoundSynth::WinJingleSeconds, false, 0.8f},
    {"click", &SoundSynth::Click, SoundSynth::ClickSeconds, false, 0.5f},
    {"arrival", &SoundSynth::ArrivalKnock, SoundSynth::ArrivalKnockSeconds, false, 0.7f},
    {"pop", &SoundSynth::Pop, SoundSynth::PopSeconds, false, 0.6f},
    {"refused", &SoundSynth::RefusalBuzz, SoundSynth::RefusalBuzzSeconds, false, 0.5f},
    {"slide", &SoundSynth::SlideHiss, SoundSynth::SlideHissSeconds, true, 0.3f},
    {"clack", &SoundSynth::Clack, SoundSynth::ClackSeconds, false, 0.55f},
};
} // namespace

const std::vector<std::shared_ptr<const Engine::AudioClip>>& SoundBank::Clips()
{
    static const std::vector<std::shared_ptr<const Engine::AudioClip>> clips = []
    {
        std::vector<std::shared_ptr<const Engine::AudioClip>> made;
        // Computed when a device first asks for the samples; a silent runtime never does.
        for (const Slot& slot : Slots)
            made.push_back(std::make_shared<const Engine::AudioClip>(
                slot.Name, SoundSynth::SampleCount(slot.Seconds, SampleRate), SampleRate, slot.Loop,
                [make = slot.Make] { return make(SampleRate); }));
        return made;
    }();
    return clips;
}

float SoundBank::BaseVolume(int id)
{
    // An id outside the table gives 0 instead of reading past it.
    return id >= 0 && id < Count ? Slots[id].Volume : 0.0f;
}

void SoundBank::Attach(AudioController& controller)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const auto& clips = Clips();
    for (int id = 0; id < Count; ++id)
    {
        Engine::GameObject& child =
            runtime.CreateObject(std::string("Sound ") + Slots[id].Name, &controller.GetTransform());
        auto& source = child.AddComponent<Engine::AudioSource>();
        source.SetClip(clips[static_cast<std::size_t>(id)]);
        source.SetVolume(Slots[id].Volume);
        // Appending makes index equal id only if Sources was empty before; a second Attach would
        // put its sources at 7 to 13.
        controller.Sources.emplace_back(&source);
    }
}

} // namespace Ostrin::Glidepot
