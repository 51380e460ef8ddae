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
    AudioClip clip("c", {0.5f, 1.5f, -2.0f, std::nanf(""), inf, -inf, -0.25f}, 8000);
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -0.25f}));
}

TEST(AudioClipTest, LengthFollowsSampleCountAndRate)
{
    AudioClip clip("c", std::vector<float>(11025, 0.1f), 22050, true);
    EXPECT_EQ(clip.SampleCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_TRUE(clip.Loop());
    EXPECT_EQ(clip.Name(), "c");
    EXPECT_DOUBLE_EQ(AudioClip("empty", {}, 44100).Length(), 0.0);
}

TEST(AudioClipTest, Int16ConvertsBothWaysAtFullScale)
{
    std::vector<std::int16_t> pcm{0, 32767, -32767, -32768, 16384, -1};
    AudioClip clip = AudioClip::FromInt16("pcm", pcm, 44100);
    EXPECT_FLOAT_EQ(clip.Samples()[1], 1.0f);
    EXPECT_FLOAT_EQ(clip.Samples()[2], -1.0f);
    EXPECT_FLOAT_EQ(clip.Samples()[3], -1.0f) << "the one value past full scale is clamped";
    EXPECT_NEAR(clip.Samples()[4], 0.5f, 1e-4f);
    EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{0, 32767, -32767, -32767, 16384, -1}));
}

TEST(AudioClipTest, ASampleRateThatIsNotPositiveIsRefused)
{
    for (int rate : {0, -44100})
        EXPECT_THROW(AudioClip("bad", {0.0f}, rate), std::invalid_argument) << rate;
}
