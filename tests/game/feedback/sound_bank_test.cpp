// The synthesised sound bank: six clips in id order that start and end without clicks, a hiss that loops
// without a seam, and a jingle that rises; Attach gives an AudioController its sources.
#include "engine/core/runtime.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/feedback/sound_synth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace Ostrin::Glidepot;

namespace
{
// Energy of one frequency in a stretch of samples (Goertzel).
double Energy(const std::vector<float>& s, int rate, double frequency, double from, double to)
{
    // Seconds become sample indices by truncation: at 8000 samples a second, 0.25 s is index 2000.
    // Only the end is clipped to the clip, so a stretch that starts beyond it runs no steps and
    // gives 0.
    std::size_t begin = static_cast<std::size_t>(from * rate);
    std::size_t end = std::min(s.size(), static_cast<std::size_t>(to * rate));
    // Twice the cosine of the phase the frequency advances per sample; it makes the recurrence
    // below resonate at that frequency.
    double coeff = 2.0 * std::cos(2.0 * 3.14159265358979 * frequency / rate);
    double a = 0.0, b = 0.0;
    for (std::size_t i = begin; i < end; ++i)
    {
        // a is the latest output and b the one before it, so b must take the old a before a is
        // overwritten.
        double next = s[i] + coeff * a - b;
        b = a;
        a = next;
    }
    // Squared magnitude, not divided by the number of samples, so two results compare fairly only
    // over stretches of the same length and rate.
    return a * a + b * b - coeff * a * b;
}

float Peak(const std::vector<float>& s)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}
} // namespace

TEST(SoundBankTest, SevenClipsInIdOrderWithOnlyTheSlideLooping)
{
    const auto& clips = SoundBank::Clips();
    // Stops the test here on a wrong count, because the loop below indexes the clips by id.
    ASSERT_EQ(clips.size(), 7u);
    const char* names[] = {"win", "click", "arrival", "pop", "refused", "slide", "clack"};
    for (int id = 0; id < SoundBank::Count; ++id)
    {
        EXPECT_EQ(clips[id]->Name(), names[id]);
        EXPECT_EQ(clips[id]->SampleRate(), SoundBank::SampleRate);
        EXPECT_EQ(clips[id]->Loop(), id == SoundBank::Slide) << id;
    }
    EXPECT_EQ(&SoundBank::Clips(), &clips) << "made once";
}

// A clip's length is known before its samples are made, so it must be the length the synthesiser makes,
// at the bank's rate and at any other.
TEST(SoundBankTest, EachClipsLengthIsKnownBeforeAndMatchesWhatTheSynthesiserMakes)
{
    // Ties each id to its maker and stated length, so a clip wired to another sound's maker fails.
    struct Case
    {
        int Id;
        std::vector<float> (*Make)(int);
        double Seconds;
    };
    const Case cases[] = {
        {SoundBank::Win, &SoundSynth::WinJingle, SoundSynth::WinJingleSeconds},
        {SoundBank::Click, &SoundSynth::Click, SoundSynth::ClickSeconds},
        {SoundBank::Arrival, &SoundSynth::ArrivalKnock, SoundSynth::ArrivalKnockSeconds},
        {SoundBank::Pop, &SoundSynth::Pop, SoundSynth::PopSeconds},
        {SoundBank::Refused, &SoundSynth::RefusalBuzz, SoundSynth::RefusalBuzzSeconds},
        {SoundBank::Slide, &SoundSynth::SlideHiss, SoundSynth::SlideHissSeconds},
        {SoundBank::Clack, &SoundSynth::Clack, SoundSynth::ClackSeconds},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Id);
        const auto& clip = *SoundBank::Clips()[static_cast<std::size_t>(c.Id)];
        // Asked before this test touches Samples(); the last check in the loop asks again
        // afterwards, so making the samples must not change the count.
        EXPECT_EQ(clip.SampleCount(), c.Make(SoundBank::SampleRate).size());
        for (int rate : {8000, 22050})
            EXPECT_EQ(SoundSynth::SampleCount(c.Seconds, rate), c.Make(rate).size()) << rate;
        EXPECT_EQ(clip.Samples(), c.Make(SoundBank::SampleRate)) << "made from the synthesiser";
        EXPECT_EQ(clip.Samples().size(), clip.SampleCount());
    }
}

TEST(SoundBankTest, EachClipHasALengthAndLevelThatFitsItsUse)
{
    struct Case
    {
        int Id;
        double MinSeconds;
        double MaxSeconds;
    };
    for (Case c : {Case{SoundBank::Win, 0.6, 1.5}, Case{SoundBank::Click, 0.01, 0.08},
                   Case{SoundBank::Arrival, 0.08, 0.3}, Case{SoundBank::Pop, 0.04, 0.2},
                   Case{SoundBank::Refused, 0.15, 0.4}, Case{SoundBank::Slide, 0.5, 2.0},
                   Case{SoundBank::Clack, 0.02, 0.1}})
    {
        const auto& clip = *SoundBank::Clips()[c.Id];
        EXPECT_GE(clip.Length(), c.MinSeconds) << clip.Name();
        EXPECT_LE(clip.Length(), c.MaxSeconds) << clip.Name();
        float peak = Peak(clip.Samples());
        EXPECT_GT(peak, 0.2f) << clip.Name();
        EXPECT_LE(peak, 0.95f) << clip.Name() << " keeps headroom";
        // Every real id must be audible; a volume of 0 is kept for ids outside the bank, checked
        // just past both ends below.
        EXPECT_GT(SoundBank::BaseVolume(c.Id), 0.0f);
        EXPECT_LE(SoundBank::BaseVolume(c.Id), 1.0f);
    }
    EXPECT_EQ(SoundBank::BaseVolume(-1), 0.0f);
    EXPECT_EQ(SoundBank::BaseVolume(SoundBank::Count), 0.0f);
}

TEST(SoundBankTest, ClipsThatDoNotLoopStartAndEndInSilence)
{
    for (const auto& clip : SoundBank::Clips())
    {
        // A looping clip's ends need only meet each other, which the seam test checks.
        if (clip->Loop())
            continue;
        const auto& s = clip->Samples();
        // A first or last sample well away from zero would be a sudden jump from or to silence,
        // heard as a click.
        EXPECT_LT(std::abs(s.front()), 0.01f) << clip->Name();
        EXPECT_LT(std::abs(s.back()), 0.01f) << clip->Name();
    }
}

TEST(SoundBankTest, TheSlideHissLoopsWithoutASeam)
{
    const auto& s = SoundBank::Clips()[SoundBank::Slide]->Samples();
    double steps = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps += std::abs(s[i] - s[i - 1]);
    // n samples have n - 1 steps between them. For 0, 0.1, -0.1 the steps are 0.1 and 0.2, the
    // mean is 0.15, and the wrap may be up to 0.6.
    double meanStep = steps / static_cast<double>(s.size() - 1);
    EXPECT_LT(std::abs(s.front() - s.back()), 4.0 * meanStep) << "the wrap is no bigger than a usual step";
    // Steady enough that no stretch of the loop drops out or swells to a click.
    for (int part = 0; part < 10; ++part)
    {
        // Multiplying before dividing makes each part begin where the last one ended, so no sample
        // is missed or counted twice: 25 samples split as 0 to 2, 2 to 5, 5 to 7 and so on.
        std::size_t begin = s.size() * part / 10, end = s.size() * (part + 1) / 10;
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        double rms = std::sqrt(sum / static_cast<double>(end - begin));
        EXPECT_GT(rms, 0.03) << part;
        EXPECT_LT(rms, 0.2) << part;
    }
}

TEST(SoundBankTest, TheWinJingleRisesFromItsFirstNoteToItsLast)
{
    const int rate = SoundBank::SampleRate;
    const auto& s = SoundBank::Clips()[SoundBank::Win]->Samples();
    // The two notes are an octave apart. Energy is squared, so ten times the energy is about 3.2
    // times the amplitude; the closing stretch asks only that the high note be the stronger.
    EXPECT_GT(Energy(s, rate, 523.25, 0.0, 0.1), 10.0 * Energy(s, rate, 1046.5, 0.0, 0.1));
    EXPECT_GT(Energy(s, rate, 1046.5, 0.4, 0.6), Energy(s, rate, 523.25, 0.4, 0.6));
}

TEST(SoundBankTest, TheRefusalBuzzIsLowAndComesInTwoPulses)
{
    const int rate = SoundBank::SampleRate;
    const auto& s = SoundBank::Clips()[SoundBank::Refused]->Samples();
    // The stretch ends at 0.08 s, before the gap measured below begins, so only the first pulse
    // counts.
    EXPECT_GT(Energy(s, rate, 110.0, 0.0, 0.08), 10.0 * Energy(s, rate, 1000.0, 0.0, 0.08));
    // The gap between the pulses is silent.
    float gapPeak = 0.0f;
    // The indices are not checked against the clip's size; they rely on the buzz lasting beyond
    // 0.125 s, and the length test asks for at least 0.15 s.
    for (std::size_t i = static_cast<std::size_t>(0.09 * rate); i < static_cast<std::size_t>(0.125 * rate);
         ++i)
        gapPeak = std::max(gapPeak, std::abs(s[i]));
    EXPECT_LT(gapPeak, 0.01f);
}

TEST(SoundBankTest, SynthesisIsRepeatableAndFollowsTheSampleRate)
{
    using Maker = std::vector<float> (*)(int);
    for (Maker make : {&SoundSynth::WinJingle, &SoundSynth::Click, &SoundSynth::ArrivalKnock,
                       &SoundSynth::Pop, &SoundSynth::RefusalBuzz, &SoundSynth::SlideHiss})
    {
        std::vector<float> full = make(44100);
        // Exact equality means a maker may not carry state, such as a running noise generator,
        // from one call to the next.
        EXPECT_EQ(make(44100), full);
        std::vector<float> half = make(22050);
        // Dividing by 2.0 keeps the half of an odd count, and the two samples of tolerance absorb
        // rounding at each rate.
        EXPECT_NEAR(static_cast<double>(half.size()), full.size() / 2.0, 2.0);
    }
}

TEST(SoundBankTest, AttachGivesTheControllerOneSourcePerIdInOrder)
{
    Engine::Runtime rt;
    AudioController* controller = nullptr;
    // The builder runs during LoadSceneNow, so controller stays null until then; the scene owns
    // the component it points to.
    rt.Scenes().SetBuildList({{"Main", [&](Engine::Scene& s)
                               {
                                   controller = &s.CreateObject("Audio").AddComponent<AudioController>();
                                   SoundBank::Attach(*controller);
                               }}});
    rt.Scenes().LoadSceneNow(0);
    ASSERT_EQ(controller->Sources.size(), 7u);
    for (int id = 0; id < SoundBank::Count; ++id)
    {
        Engine::AudioSource* source = controller->Sources[id].Get();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Clip(), SoundBank::Clips()[id]);
        EXPECT_FLOAT_EQ(source->Volume(), SoundBank::BaseVolume(id));
        EXPECT_EQ(source->Loop(), id == SoundBank::Slide);
        // Each source sits on an object directly under the controller's own.
        EXPECT_EQ(&source->GetTransform().Parent()->Object(), &controller->Object());
    }
    AudioController::Play(SoundBank::Slide);
    // 120 frames of 1/60 s make two seconds, the longest the length test lets the slide clip be,
    // so a source still playing now has to be looping.
    for (int i = 0; i < 120; ++i)
        rt.Step(1.0 / 60);
    EXPECT_TRUE(controller->Sources[SoundBank::Slide]->IsPlaying()) << "still sliding after two seconds";
}
