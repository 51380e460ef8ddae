// Audio sources: what they ask of the backend, the volume that stays, looping, and when IsPlaying ends.
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace
{
// Stands in for real sound output by writing each request down as a short text. Tests compare the
// whole list, so a missing, repeated or reordered call fails them.
class BackendLog : public IAudioBackend
{
public:
    std::vector<std::string> Calls;
    void Play(const AudioSource& s) override
    {
        // Two fixed decimals keep the expected strings simple. Volume, clip and loop flag are read
        // from the source at the time of the call, so this also shows that they are already set
        // when Play reaches the backend.
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", s.Volume());
        Calls.push_back("play " + s.Clip()->Name() + " " + volume + (s.Loop() ? " loop" : ""));
    }
    void Stop(const AudioSource&) override { Calls.push_back("stop"); }
    void SetVolume(const AudioSource&, float v) override
    {
        char volume[24];
        std::snprintf(volume, sizeof volume, "volume %.2f", v);
        Calls.push_back(volume);
    }
    void SetLoop(const AudioSource&, bool loop) override { Calls.push_back(loop ? "loop on" : "loop off"); }
    void Release(const AudioSource&) override { Calls.push_back("release"); }
    // Hands over the list and leaves an empty one, so a later check sees only the calls made since
    // this one.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

using Calls = std::vector<std::string>;

std::shared_ptr<const AudioClip> OneSecond(bool loop = false)
{
    // 1000 samples at 1000 per second. The name follows the loop flag, so the log tells which clip
    // was played.
    return std::make_shared<const AudioClip>(loop ? "hum" : "tone", std::vector<float>(1000, 0.2f), 1000,
                                             loop);
}

struct AudioSourceTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<BackendLog> Backend = std::make_shared<BackendLog>();
    AudioSource* Source = nullptr;
    AudioSourceTest()
    {
        // The backend is in place before the scene builds the source, so no call of the source can
        // be missed.
        Rt.Service<AudioOutput>().SetBackend(Backend);
        Rt.Scenes().SetBuildList(
            {{"Main", [&](Scene& s) { Source = &s.CreateObject("speaker").AddComponent<AudioSource>(); }},
             {"Other", nullptr}});
        // Runs the build function of "Main" right away, which sets Source before the test body
        // starts.
        Rt.Scenes().LoadSceneNow(0);
    }
    // Steps of 0.1 s of unscaled time.
    void Advance(double seconds)
    {
        // Rounding instead of truncating avoids losing a step when the product lands just below a
        // whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            Rt.Step(0.1);
    }
};
} // namespace

TEST_F(AudioSourceTest, WithoutAClipWithSamplesPlayDoesNothing)
{
    // The first try has no clip at all; the second, below, has a clip with no samples. Both must
    // leave the source idle.
    Source->Play();
    EXPECT_FALSE(Source->IsPlaying());
    Source->SetClip(std::make_shared<const AudioClip>("empty", std::vector<float>{}, 1000));
    Source->Play();
    EXPECT_FALSE(Source->IsPlaying());
    Source->Stop();
    EXPECT_EQ(Backend->Take(), Calls{}) << "nothing was started, so nothing is stopped";
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopPlaysForItsLengthInUnscaledTime)
{
    Source->SetClip(OneSecond());
    Rt.GetTime().TimeScale = 0.0f; // a paused game still hears its sounds end
    Source->Play();
    EXPECT_EQ(Backend->Take(), Calls{"play tone 1.00"});
    // 0.9 s is still inside the one-second clip, and the next 0.2 s bring the total to 1.1 s.
    Advance(0.9);
    EXPECT_TRUE(Source->IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(Source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning)
{
    Source->SetClip(OneSecond());
    Source->Play();
    Advance(0.8);
    Source->Play();
    Advance(0.7);
    EXPECT_TRUE(Source->IsPlaying()) << "1.5 s after the first play, 0.7 s after the restart";
    // The restart is a second play request with no stop in between.
    EXPECT_EQ(Backend->Take(), (Calls{"play tone 1.00", "play tone 1.00"}));
}

TEST_F(AudioSourceTest, StopEndsPlayAndTellsTheBackendOnce)
{
    Source->SetClip(OneSecond(true));
    Source->Play();
    Source->Stop();
    Source->Stop();
    EXPECT_FALSE(Source->IsPlaying());
    // "loop on" comes from SetClip, which takes over the clip's flag before anything is played.
    // The second Stop finds nothing playing and sends nothing.
    EXPECT_EQ(Backend->Take(), (Calls{"loop on", "play hum 1.00 loop", "stop"}));
}

TEST_F(AudioSourceTest, AClipMadeToLoopMakesItsSourceLoopUntilToldOtherwise)
{
    Source->SetClip(OneSecond(true));
    EXPECT_TRUE(Source->Loop());
    Source->Play();
    Advance(2.3);
    EXPECT_TRUE(Source->IsPlaying());
    // Leaving the loop lets the pass under way (2.0 s .. 3.0 s) finish.
    Source->SetLoop(false);
    // Now at 2.8 s, inside the third pass; the next 0.3 s reach 3.1 s, past its end.
    Advance(0.5);
    EXPECT_TRUE(Source->IsPlaying());
    Advance(0.3);
    EXPECT_FALSE(Source->IsPlaying());
    // A clip that runs out by itself sends no "stop"; only an explicit end does.
    EXPECT_EQ(Backend->Take(), (Calls{"loop on", "play hum 1.00 loop", "loop off"}));
}

TEST_F(AudioSourceTest, SettingAClipStopsWhatPlaysAndTakesTheClipsLoopFlag)
{
    Source->SetClip(OneSecond(true));
    Source->Play();
    Source->SetClip(OneSecond(false));
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_FALSE(Source->Loop());
    // The old sound is stopped before the loop flag changes, so the backend never sees a playing
    // clip switch to the new clip's flag.
    EXPECT_EQ(Backend->Take(), (Calls{"loop on", "play hum 1.00 loop", "stop", "loop off"}));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndStaysForLaterPlays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float Given;
        float Kept;
    };
    // Infinity goes to 0, not to the upper limit: values that are not finite count as silence, and
    // only finite ones are clamped to 0..1.
    for (Case c : {Case{0.4f, 0.4f}, Case{-0.5f, 0.0f}, Case{1.7f, 1.0f}, Case{nan, 0.0f}, Case{inf, 0.0f},
                   Case{0.0f, 0.0f}, Case{1.0f, 1.0f}})
    {
        Source->SetVolume(c.Given);
        EXPECT_FLOAT_EQ(Source->Volume(), c.Kept) << c.Given;
    }
    // Drops the volume calls of the loop above, so the check below starts from an empty log.
    Backend->Take();
    Source->SetClip(OneSecond());
    Source->SetVolume(0.25f);
    Source->Play();
    Source->Stop();
    Source->Play();
    // SetClip adds no line here, because neither the source nor the clip loops and the flag does
    // not change. The volume is sent once and then travels with each play.
    EXPECT_EQ(Backend->Take(), (Calls{"volume 0.25", "play tone 0.25", "stop", "play tone 0.25"}));
}

TEST_F(AudioSourceTest, ADisabledSourceOrInactiveObjectDoesNotPlay)
{
    Source->SetClip(OneSecond());
    // The component is switched off first and the whole object afterwards, since either one alone
    // has to block Play.
    Source->SetEnabled(false);
    Source->Play();
    EXPECT_FALSE(Source->IsPlaying());
    Source->SetEnabled(true);
    Source->Object().SetActive(false);
    Source->Play();
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_EQ(Backend->Take(), Calls{});
}

TEST_F(AudioSourceTest, DisablingAPlayingSourceStopsIt)
{
    Source->SetClip(OneSecond(true));
    Source->Play();
    // Deactivating the object reaches the component on it, which gives up its sound.
    Source->Object().SetActive(false);
    EXPECT_FALSE(Source->IsPlaying());
    Source->Object().SetActive(true);
    EXPECT_FALSE(Source->IsPlaying()) << "coming back does not resume";
    EXPECT_EQ(Backend->Take(), (Calls{"loop on", "play hum 1.00 loop", "stop"}));
}

TEST_F(AudioSourceTest, ASourceDestroyedWithItsSceneIsReleased)
{
    Source->SetClip(OneSecond(true));
    Source->Play();
    Backend->Take();
    Rt.Scenes().LoadScene("Other");
    Rt.Step(0.1);
    // The source is gone after the step, so only the log may be read. Stop has to come before
    // release: the backend can then forget the source knowing that nothing is playing.
    EXPECT_EQ(Backend->Take(), (Calls{"stop", "release"}));
}

TEST(AudioSourceSilentTest, WithoutABackendASourceKeepsItsStateAlone)
{
    Runtime rt;
    AudioSource* source = nullptr;
    rt.Scenes().SetBuildList(
        {{"Main", [&](Scene& s) { source = &s.CreateObject("x").AddComponent<AudioSource>(); }}});
    rt.Scenes().LoadSceneNow(0);
    ASSERT_EQ(rt.Service<AudioOutput>().Backend(), nullptr);
    source->SetClip(OneSecond());
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // One step longer than the clip: the source keeps the time itself and needs no backend to tell
    // it that the sound has ended.
    rt.Step(1.5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
}

// A silent runtime (no backend) never needs a clip's samples: a clip computed on demand plays for its
// length without being computed.
TEST(SilentAudioSourceTest, PlaysAClipForItsLengthWithoutComputingItsSamples)
{
    Runtime rt;
    AudioSource& source = rt.CreateObject("speaker").AddComponent<AudioSource>();
    int made = 0;
    // The 500 promised samples at 1000 per second give the source its half second of playing time.
    auto clip = std::make_shared<const AudioClip>("lazy", 500, 1000, false,
                                                  [&]
                                                  {
                                                      ++made;
                                                      return std::vector<float>(500, 0.1f);
                                                  });
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 0.4 s leaves the clip playing, and two more steps make 0.6 s.
    for (int i = 0; i < 4; ++i)
        rt.Step(0.1);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 2; ++i)
        rt.Step(0.1);
    EXPECT_FALSE(source.IsPlaying()) << "half a second has passed";
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip->SamplesMade());
}
