// The feel of play beside the slide's own: choosing a ball by touch clicks and ticks, two balls meeting
// clack and knock, a ball settling on its own target thuds in the hand; all of it behind the switches.
#include "board_fixture.h"

#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::SoundBank;

namespace
{
struct AidsFeedbackTest : BoardFixture
{
    std::vector<int> Sounds(double since) const
    {
        std::vector<int> ids;
        for (const auto& e : Since(since))
            if (e.Ev() == "sound")
                ids.push_back(e.Int("id"));
        return ids;
    }
    std::vector<std::string> Haptics(double since) const
    {
        std::vector<std::string> kinds;
        for (const auto& e : Since(since))
            if (e.Ev() == "haptic")
                kinds.push_back(e.R.at("kind").get<std::string>());
        return kinds;
    }
    // Ball 0 (colour 1) top left over its target; ball 1 (colour 2) top right.
    void PlayPair() { Play({LevelText({"1.2", "A.."})}); }
};
} // namespace

TEST_F(AidsFeedbackTest, ChoosingMeetingAndArrivingHomeAreHeardAndFelt)
{
    PlayPair();
    double t = Now();
    Press(ScreenOf(2, 1));
    Release(ScreenOf(2, 1));
    ASSERT_EQ(Match().CurrentPlayer(), &Ball(1));
    EXPECT_EQ(Sounds(t), std::vector<int>{SoundBank::Click});
    EXPECT_EQ(Haptics(t), std::vector<std::string>{"Selection"});
    t = Now();
    Press(ScreenOf(2, 1));
    Release(ScreenOf(2, 1));
    EXPECT_TRUE(Sounds(t).empty()) << "the ball chosen already: nothing";

    t = Now();
    Slide(1, EDirection::Left); // stops against ball 0
    EXPECT_EQ(Sounds(t), (std::vector<int>{SoundBank::Slide, SoundBank::Clack, SoundBank::Arrival}))
        << "the clack at the meeting, with the arrival's knock";
    EXPECT_EQ(Haptics(t), (std::vector<std::string>{"MediumImpact", "LightImpact"}));

    t = Now();
    Slide(0, EDirection::Back); // home, and the level is won
    EXPECT_EQ(Haptics(t), (std::vector<std::string>{"LightImpact", "HeavyImpact", "Success"}));
}

TEST_F(AidsFeedbackTest, TheSwitchesKeepItAllQuiet)
{
    Prefs->SetInt("AUDIO_STATUS", 0);
    Prefs->SetInt("VibeEnabled", 0);
    PlayPair();
    Press(ScreenOf(2, 1));
    Release(ScreenOf(2, 1));
    Slide(1, EDirection::Left);
    Slide(0, EDirection::Back);
    ASSERT_TRUE(Match().IsGameEnded);
    EXPECT_TRUE(Sounds(0.0).empty());
    EXPECT_TRUE(Haptics(0.0).empty());
}
