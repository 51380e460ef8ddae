// AudioController: the persistent sound switch, the ids it plays and stops, and the trace of what sounds.
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/storage/key_value_store.h"
#include "game/feedback/audio_controller.h"
#include "tests/support/counting_store.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

using namespace Engine;
using Ostrin::Glidepot::AudioController;

namespace
{
using TestSupport::CountingStore;

// Scene 0 builds a controller with its sources as child objects, and scene 1 is empty. No scene is
// loaded by the constructor, so a test can still change Prefs or SourceCount, then calls LoadMain
// to create the controller that sees them.
struct AudioControllerTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<CountingStore> Prefs = std::make_shared<CountingStore>();
    int SourceCount = 6;
    std::vector<std::string> TraceLines;
    // Declared after TraceLines so that it is destroyed before it; the callback appends to that
    // vector and must not outlive it.
    Trace::ScopedSink Scoped{[this](const Json& r) { TraceLines.push_back(r.dump()); }};

    AudioControllerTest()
    {
        Rt.SetPrefs(Prefs);
        Rt.Scenes().SetBuildList({{"Main", [this](Scene& s) { Build(s); }}, {"Empty", nullptr}});
    }

    // Runs on each load of scene 0, so each load gives a new controller and new sources. Sources
    // are appended in loop order, which makes the index in the list equal to the id in the names.
    void Build(Scene& scene)
    {
        auto& root = scene.CreateObject("Audio");
        auto& controller = root.AddComponent<AudioController>();
        for (int id = 0; id < SourceCount; ++id)
        {
            auto& source = scene.CreateObject("sound" + std::to_string(id), &root.GetTransform())
                               .AddComponent<AudioSource>();
            // 4410 samples at 4410 Hz make a clip of exactly 1 s. Only id 5 loops, so it plays
            // until it is stopped, while the others run out by themselves.
            source.SetClip(std::make_shared<const AudioClip>("clip" + std::to_string(id),
                                                             std::vector<float>(4410, 0.1f), 4410, id == 5));
            source.SetVolume(0.5f);
            controller.Sources.emplace_back(&source);
        }
    }

    void LoadMain() { Rt.Scenes().LoadSceneNow(0); }
    // Needs a live controller, so call it after LoadMain; at() throws for an id outside the list.
    AudioSource& Source(int id) { return *AudioController::Instance()->Sources.at(id); }
    // The exchange leaves an empty list behind, so each call returns just the records made since
    // the previous one.
    std::vector<std::string> TakeTrace() { return std::exchange(TraceLines, {}); }
};
} // namespace

TEST_F(AudioControllerTest, TheStoredSwitchIsReadAtCreation)
{
    struct Case
    {
        std::optional<int> Stored;
        bool On;
    };
    // Only an absent key and exactly 1 mean on. The 2 and -1 cases rule out a plain non-zero test.
    for (Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}})
    {
        // The store is shared by all passes, so the value of the previous case must go first, or
        // the absent-key case would read it.
        Prefs->DeleteAll();
        if (c.Stored)
            Prefs->SetInt("AUDIO_STATUS", *c.Stored);
        LoadMain();
        ASSERT_NE(AudioController::Instance(), nullptr);
        EXPECT_EQ(AudioController::Instance()->SoundStatus(), c.On) << (c.Stored ? *c.Stored : 999);
        EXPECT_EQ(Prefs->HasKey("AUDIO_STATUS"), c.Stored.has_value()) << "reading writes nothing";
    }
}

TEST_F(AudioControllerTest, SwitchingStoresAtOnceAndEveryNewSceneReadsItAgain)
{
    LoadMain();
    AudioController::Instance()->SetSoundStatus(false);
    // The fallback -7 is neither switch value, so a key that was never written fails here instead
    // of passing for a stored 0.
    EXPECT_EQ(Prefs->GetInt("AUDIO_STATUS", -7), 0);
    EXPECT_EQ(Prefs->Saves, 1);
    LoadMain();
    EXPECT_FALSE(AudioController::Instance()->SoundStatus());
    AudioController::Instance()->SetSoundStatus(true);
    EXPECT_EQ(Prefs->GetInt("AUDIO_STATUS", -7), 1);
    EXPECT_EQ(Prefs->Saves, 2);
    LoadMain();
    EXPECT_TRUE(AudioController::Instance()->SoundStatus());
}

TEST_F(AudioControllerTest, FlippingTwiceComesBackToOn)
{
    LoadMain();
    auto* controller = AudioController::Instance();
    // Starts on because the key is absent: the first flip stores 0, the second stores 1, and each
    // makes its own save.
    controller->SetSoundStatus(!controller->SoundStatus());
    controller->SetSoundStatus(!controller->SoundStatus());
    EXPECT_TRUE(controller->SoundStatus());
    EXPECT_EQ(Prefs->GetInt("AUDIO_STATUS", -7), 1);
    EXPECT_EQ(Prefs->Saves, 2);
}

TEST_F(AudioControllerTest, PlayStartsTheSourceAtTheIdAndTracesIt)
{
    LoadMain();
    AudioController::Play(0);
    AudioController::Play(2, 0.37f);
    AudioController::Play(5);
    for (int id : {0, 2, 5})
        EXPECT_TRUE(Source(id).IsPlaying()) << id;
    for (int id : {1, 3, 4})
        EXPECT_FALSE(Source(id).IsPlaying()) << id;
    // Without a volume argument the record shows the source's own 0.5 from Build. 0.37f widened to
    // double is about 0.370000005, yet the text must be the short 0.37.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{R"({"ev":"sound","id":0,"volume":0.5})",
                                                     R"({"ev":"sound","id":2,"volume":0.37})",
                                                     R"({"ev":"sound","id":5,"volume":0.5})"}));
    AudioController::Stop(5);
    EXPECT_FALSE(Source(5).IsPlaying());
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{R"({"ev":"sound-stop","id":5})"});
}

TEST_F(AudioControllerTest, IdsOutsideTheListPlayAndStopNothing)
{
    // Must precede LoadMain, since Build reads the count. The valid ids are then 0 to 2, and 3 is
    // the first one past the end.
    SourceCount = 3;
    LoadMain();
    AudioController::Play(1);
    // Drops the record of the valid play, so the check after the loop sees only what the bad ids
    // cause.
    TakeTrace();
    for (int id : {-1, 3, 4, 5, 6, INT_MIN, INT_MAX})
    {
        AudioController::Play(id);
        AudioController::Play(id, 0.9f);
        AudioController::Stop(id);
    }
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{});
    EXPECT_TRUE(Source(1).IsPlaying());
    for (int id : {0, 2})
    {
        EXPECT_FALSE(Source(id).IsPlaying());
        EXPECT_FLOAT_EQ(Source(id).Volume(), 0.5f);
    }
}

TEST_F(AudioControllerTest, ASourceThatIsGoneCountsAsNone)
{
    LoadMain();
    // Only the source's object goes; its place in the list must stay. If the list closed up, id 4
    // would start sound5 and leave a record.
    Rt.Destroy(Source(4).Object());
    AudioController::Play(4);
    AudioController::Stop(4);
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{});
    // The same play is tried right after the destroy and again a frame later, so the source must
    // count as gone at both moments.
    Rt.Step(1.0 / 60);
    AudioController::Play(4);
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{});
}

TEST_F(AudioControllerTest, WithSoundOffPlaysAreSilentAndLeaveTheVolumeButStopStillStops)
{
    LoadMain();
    AudioController::Play(5); // a slide that started while sound was on
    AudioController::Instance()->SetSoundStatus(false);
    EXPECT_TRUE(Source(5).IsPlaying()) << "switching off stops nothing";
    TakeTrace();

    AudioController::Play(0);
    // With sound off the given volume must not reach the source either, or the next play after
    // switching on would use 0.4 instead of 0.5.
    AudioController::Play(2, 0.4f);
    EXPECT_FALSE(Source(0).IsPlaying());
    EXPECT_FALSE(Source(2).IsPlaying());
    EXPECT_FLOAT_EQ(Source(2).Volume(), 0.5f);

    // Stop ignores the switch. Otherwise a looping source started earlier could not be ended while
    // sound is off.
    AudioController::Stop(5);
    EXPECT_FALSE(Source(5).IsPlaying());
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{R"({"ev":"sound-stop","id":5})"});
}

TEST_F(AudioControllerTest, AVolumeGivenWithAPlayStaysForLaterPlays)
{
    LoadMain();
    // The volume is written to the source, not used for one play, so the plain play below repeats
    // 0.26 and not the 0.5 set in Build.
    AudioController::Play(2, 0.26f);
    AudioController::Stop(2);
    AudioController::Play(2);
    EXPECT_FLOAT_EQ(Source(2).Volume(), 0.26f);
    EXPECT_EQ(TakeTrace().back(), R"({"ev":"sound","id":2,"volume":0.26})");
}

TEST_F(AudioControllerTest, PlayRestartsASoundThatIsStillPlaying)
{
    LoadMain();
    AudioController::Play(4);
    for (int i = 0; i < 4; ++i)
        Rt.Step(0.2); // 0.8 s of a 1 s clip
    AudioController::Play(4);
    // Without a restart the 1 s clip would have ended by now, 1.6 s after the first play; with it,
    // only 0.8 s have run. Both plays leave a record.
    for (int i = 0; i < 4; ++i)
        Rt.Step(0.2);
    EXPECT_TRUE(Source(4).IsPlaying());
    EXPECT_EQ(TakeTrace().size(), 2u);
}

TEST_F(AudioControllerTest, WithoutALiveControllerPlayAndStopDoNothing)
{
    // No scene has been loaded yet, so these calls run before any controller exists in this
    // runtime.
    AudioController::Play(0);
    AudioController::Play(2, 0.5f);
    AudioController::Stop(5);
    EXPECT_EQ(AudioController::Instance(), nullptr);

    LoadMain();
    AudioController::Play(5);
    Rt.Scenes().LoadSceneNow(1);
    EXPECT_EQ(AudioController::Instance(), nullptr) << "the controller ends with its scene";
    TakeTrace();
    AudioController::Play(0);
    AudioController::Stop(5);
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{});
}

TEST_F(AudioControllerTest, ALaterControllerTakesOverAndKeepsItWhenTheEarlierEnds)
{
    LoadMain();
    AudioController* first = AudioController::Instance();
    // This controller is made outside Build and has no sources. Being the newest is enough for it
    // to become the instance.
    auto& other = Rt.CreateObject("Audio 2").AddComponent<AudioController>();
    EXPECT_EQ(AudioController::Instance(), &other);
    // The end of the earlier controller must clear the instance only if it is still its own; here
    // it belongs to the other one.
    Rt.Destroy(first->Object());
    Rt.Step(1.0 / 60);
    EXPECT_EQ(AudioController::Instance(), &other);
    Rt.Destroy(other.Object());
    EXPECT_EQ(AudioController::Instance(), nullptr) << "gone as soon as it is destroyed";
}

TEST(AudioControllerRuntimeTest, AFreshRuntimeStartsWithoutALiveController)
{
    {
        // The instance is reached through a static call and could outlast a runtime, so the inner
        // scope ends this one with its controller still live.
        Runtime rt;
        rt.Scenes().SetBuildList(
            {{"Main", [](Scene& s) { s.CreateObject("a").AddComponent<AudioController>(); }}});
        rt.Scenes().LoadSceneNow(0);
        ASSERT_NE(AudioController::Instance(), nullptr);
    }
    Runtime next;
    EXPECT_EQ(AudioController::Instance(), nullptr);
    AudioController::Play(0);
}
