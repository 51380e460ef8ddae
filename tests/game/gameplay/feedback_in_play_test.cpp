// Sound and vibration as play uses them: which sounds and haptics a refused move, a slide and a win ask
// for, and what the stored switches keep silent.
#include "board_fixture.h"
#include "engine/audio/audio_source.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>

using namespace BoardTest;
using Ostrin::Glidepot::AudioController;
using Ostrin::Glidepot::SoundBank;

namespace
{
// One row of the switch table: what is stored before the level starts and which feedback must then
// be on. An empty optional leaves its key unwritten, which differs from storing 0: the first row
// expects both switches on with nothing stored. The last row, with 2 and 7, expects both off, so a
// stored value other than 1 is no "on".
struct Switches
{
    const char* What;
    std::optional<int> Audio; // stored "AUDIO_STATUS"
    std::optional<int> Vibe;  // stored "VibeEnabled"
    bool SoundOn, VibeOn;
};

struct FeedbackInPlayTest : BoardFixture, ::testing::WithParamInterface<Switches>
{
    // Keeps the order of the trace, so the comparisons below check the order of the events as well
    // as their ids.
    std::vector<int> Ids(const char* ev) const
    {
        std::vector<int> ids;
        for (const auto& e : Of(ev))
            ids.push_back(e.Int("id"));
        return ids;
    }
};

using FeedbackSwitchTest = BoardFixture;

// The ball at (0, 0) cannot go left; going right it slides two cells onto its target and wins.
const std::string s_Level = LevelText({"1.A"});
} // namespace

TEST_P(FeedbackInPlayTest, ARefusedMoveASlideAndAWinAskForTheirFeedback)
{
    const Switches& s = GetParam();
    // Stored before Play, because the asserts right after it expect both managers to have taken
    // the values up already.
    if (s.Audio)
        Prefs->SetInt("AUDIO_STATUS", *s.Audio);
    if (s.Vibe)
        Prefs->SetInt("VibeEnabled", *s.Vibe);
    Play({s_Level});
    ASSERT_EQ(AudioController::Instance()->SoundStatus(), s.SoundOn);
    ASSERT_EQ(NiceVibrationsManager::Instance()->IsVibeEnabled(), s.VibeOn);
    Engine::AudioSource& arrival = *AudioController::Instance()->Sources.at(SoundBank::Arrival);
    // Read before any move, so the silent rows can compare with the untouched volume instead of a
    // fixed number.
    const float baseVolume = arrival.Volume();

    Key(Engine::Key::A);
    Slide(0, EDirection::Right);
    ASSERT_TRUE(Match().IsGameEnded);

    // 4 comes from the refused key press and 5 from the slide; 2 and 0 follow once the ball has
    // arrived and won.
    EXPECT_EQ(Ids("sound"), s.SoundOn ? (std::vector<int>{4, 5, 2, 0}) : std::vector<int>{});
    EXPECT_EQ(Ids("sound-stop"), std::vector<int>{5}) << "a stop does not depend on the switch";
    EXPECT_EQ(HapticKinds(), s.VibeOn ? (std::vector<std::string>{"LightImpact", "HeavyImpact", "Success"})
                                      : std::vector<std::string>{})
        << "the continuous haptic asked for at the start plays nothing";
    EXPECT_NEAR(arrival.Volume(), s.SoundOn ? 0.26f : baseVolume, 1e-5f)
        << "the arrival's volume is set only when it sounds";
}

INSTANTIATE_TEST_SUITE_P(Switches, FeedbackInPlayTest,
                         ::testing::Values(Switches{"first start", std::nullopt, std::nullopt, true, true},
                                           Switches{"both on", 1, 1, true, true},
                                           Switches{"sound off", 0, std::nullopt, false, true},
                                           Switches{"vibration off", std::nullopt, 0, true, false},
                                           Switches{"both off, odd values", 2, 7, false, false}),
                         [](const ::testing::TestParamInfo<Switches>& info)
                         {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "sound off" becomes "sound_off". The names must
                             // stay distinct after this step.
                             std::string name = info.param.What;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(FeedbackSwitchTest, SwitchingSoundOffDuringASlideStillStopsTheSlidingSound)
{
    // The target lies in the row above the ball's path, so the slide ends without a win and no win
    // sound joins the trace.
    Play({LevelText({"A", "1...."})});
    // Only the key is pressed here, so the slide is still under way when the switch is turned.
    Key(Engine::Key::D);
    Engine::AudioSource& sliding = *AudioController::Instance()->Sources.at(SoundBank::Slide);
    ASSERT_TRUE(sliding.IsPlaying());
    AudioController::Instance()->SetSoundStatus(false);
    EXPECT_TRUE(sliding.IsPlaying()) << "switching off stops nothing that plays";
    RunFor(0.5);
    EXPECT_FALSE(sliding.IsPlaying());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs->GetInt("AUDIO_STATUS", -1), 0);
    ASSERT_EQ(Of("sound-stop").size(), 1u);
    std::vector<int> sounded;
    for (const auto& e : Of("sound"))
        sounded.push_back(e.Int("id"));
    EXPECT_EQ(sounded, std::vector<int>{5}) << "the arrival after the switch stays silent";
}
