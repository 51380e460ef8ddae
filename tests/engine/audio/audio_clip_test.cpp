// Audio clips: samples kept in range, 16-bit conversion both ways, length, and a refused sample rate.
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace Engine;

TEST(AudioClipTest, SamplesOutsideTheRangeAreClampedAndNonFiniteOnesSilenced)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities become 0 like NaN; they are not clamped to plus or minus 1, so a broken sample is
    // silent rather than at full volume.
    AudioClip clip("c", {0.5f, 1.5f, -2.0f, std::nanf(""), inf, -inf, -0.25f}, 8000);
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -0.25f}));
}

TEST(AudioClipTest, LengthFollowsSampleCountAndRate)
{
    AudioClip clip("c", std::vector<float>(11025, 0.1f), 22050, true);
    EXPECT_EQ(clip.SampleCount(), 11025u);
    // 11025 samples at 22050 per second last half a second.
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_TRUE(clip.Loop());
    EXPECT_EQ(clip.Name(), "c");
    EXPECT_DOUBLE_EQ(AudioClip("empty", {}, 44100).Length(), 0.0);
}

TEST(AudioClipTest, Int16ConvertsBothWaysAtFullScale)
{
    // The scale is 32767 in both directions. -32768 would come out slightly below -1, so it is
    // clamped and returns as -32767; the other values survive the round trip unchanged.
    std::vector<std::int16_t> pcm{0, 32767, -32767, -32768, 16384, -1};
    AudioClip clip = AudioClip::FromInt16("pcm", pcm, 44100);
    EXPECT_FLOAT_EQ(clip.Samples()[1], 1.0f);
    EXPECT_FLOAT_EQ(clip.Samples()[2], -1.0f);
    EXPECT_FLOAT_EQ(clip.Samples()[3], -1.0f) << "the one value past full scale is clamped";
    // 16384 / 32767 is about 0.500015, hence the wider tolerance.
    EXPECT_NEAR(clip.Samples()[4], 0.5f, 1e-4f);
    EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{0, 32767, -32767, -32767, 16384, -1}));
}

TEST(AudioClipTest, ASampleRateThatIsNotPositiveIsRefused)
{
    for (int rate : {0, -44100})
        EXPECT_THROW(AudioClip("bad", {0.0f}, rate), std::invalid_argument) << rate;
}

// A clip made from a function: its length is known at once, and the samples are computed once, on the
// first call of Samples(), clamped and fitted to the count it was given.
TEST(AudioClipTest, ALazyClipComputesItsSamplesOnceWhenFirstAskedFitToItsCount)
{
    // Made is what the function returns and Count is what the clip was promised; Expected always
    // has Count entries.
    struct Case
    {
        const char* Name;
        std::vector<float> Made;
        std::size_t Count;
        std::vector<float> Expected;
    };
    const std::vector<Case> cases = {
        {"as many as promised", {0.1f, -0.2f, 0.3f}, 3, {0.1f, -0.2f, 0.3f}},
        {"too many are cut", {0.1f, 0.2f, 0.3f, 0.4f}, 2, {0.1f, 0.2f}},
        {"too few are padded with silence", {0.5f}, 3, {0.5f, 0.0f, 0.0f}},
        {"out of range and non-finite", {2.0f, std::nanf("")}, 2, {1.0f, 0.0f}},
        {"nothing made", {}, 2, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        int calls = 0;
        // The function refers to the counter and the case by reference, so the clip must not
        // outlive this pass of the loop.
        AudioClip clip("lazy", c.Count, 1000, false,
                       [&]
                       {
                           ++calls;
                           return c.Made;
                       });
        EXPECT_EQ(clip.SampleCount(), c.Count);
        // The length comes from the promised count alone, so asking for it must not run the
        // function, as the zero calls below confirm.
        EXPECT_DOUBLE_EQ(clip.Length(), static_cast<double>(c.Count) / 1000.0);
        EXPECT_FALSE(clip.SamplesMade());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(clip.Samples(), c.Expected);
        // Asked twice on purpose: the second answer has to come from the stored samples, which
        // keeps the call count at 1.
        EXPECT_EQ(clip.Samples(), c.Expected);
        EXPECT_TRUE(clip.SamplesMade());
        EXPECT_EQ(calls, 1);
    }
    AudioClip converted("lazy", 2, 1000, false, [] { return std::vector<float>{1.0f, -0.5f}; });
    // Conversion also triggers the computation. -0.5 * 32767 is -16383.5, which rounds away from
    // zero to -16384.
    EXPECT_EQ(converted.ToInt16(), (std::vector<std::int16_t>{32767, -16384}));
    EXPECT_TRUE(AudioClip("plain", {0.1f}, 1000).SamplesMade());
    // The rate is checked in the constructor, before the function is ever needed.
    EXPECT_THROW(AudioClip("bad", 1, 0, false, [] { return std::vector<float>{}; }), std::invalid_argument);
}
