/*
 * Checks the curves of EaseValue at their ends, at single known points and across the range
 * between. The list of eases is shared by the first and last tests, while the middle one has a
 * table of its own.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>
#include <vector>

using Engine::Ease;
using Engine::EaseValue;

namespace
{
// An ease left out of this list is skipped by the end and range checks without any failure.
const std::vector<Ease> kAll = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                Ease::OutSine, Ease::InOutSine, Ease::InBack,     Ease::OutBack};
} // namespace

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsItsInput)
{
    for (Ease e : kAll)
    {
        SCOPED_TRACE(Engine::EaseName(e));
        // The ends are compared exactly, so rounding in a sine or back formula may not show there.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -3.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 7.0f), 1.0f);
    }
}

TEST(EaseTest, ShapesAtKnownPoints)
{
    struct Case
    {
        Ease E;
        float T;
        float Expected;
    };
    // For InOutQuad, 0.25 gives 2 * 0.25 * 0.25 = 0.125, and 0.75 mirrors it as 1 - 0.125 = 0.875.
    // OutSine at a third is the sine of 30 degrees, 0.5.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InSine, 2.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.E, c.T), c.Expected, 1e-5f) << Engine::EaseName(c.E) << " at " << c.T;
}

TEST(EaseTest, BackEasesOvershootAndTheOthersStayInRange)
{
    float minIn = 1.0f, maxOut = 0.0f;
    for (int i = 1; i < 100; ++i)
    {
        const float t = i / 100.0f;
        minIn = std::min(minIn, EaseValue(Ease::InBack, t));
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, t));
        for (Ease e : kAll)
            if (e != Ease::InBack && e != Ease::OutBack)
            {
                EXPECT_GE(EaseValue(e, t), EaseValue(e, t - 0.01f)) << Engine::EaseName(e) << " is monotonic";
                EXPECT_LE(EaseValue(e, t), 1.0f);
            }
    }
    EXPECT_LT(minIn, 0.0f);
    EXPECT_GT(maxOut, 1.0f);
}
