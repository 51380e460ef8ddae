/*
 * Checks how a keyframe curve turns a time into a value. Keys go in through the constructor, the
 * shape factories or one-by-one insertion, and the value comes back from Evaluate, which
 * interpolates between the two neighbouring keys with a cubic Hermite and holds the end values
 * outside them. The expected numbers are worked out by hand from that formula. The edge cases
 * cover unsorted keys, duplicate times, infinite tangents and a NaN time.
 */
#include "engine/anim/animation_curve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurveTest, LinearAndEaseInOutBetweenAndBeyondTheirKeys)
{
    struct Case
    {
        const char* Name;
        AnimationCurve Curve;
        float T;
        float Expected;
    };
    // The smoothstep row is 3t² - 2t³ at t = 0.25: 0.1875 - 0.03125 = 0.15625. The backwards row
    // has to sort its keys first: from (1,2) to (3,6), time 1.5 is a quarter of the way, so 2 +
    // 0.25 * 4 = 3. In the zero-length row both ends share time 1 and the end value 4 wins, even
    // for a time before it.
    const Case cases[] = {
        {"linear inside", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear scaled", AnimationCurve::Linear(1, 2, 3, 6), 2.5f, 5.0f},
        {"linear given backwards", AnimationCurve::Linear(3, 6, 1, 2), 1.5f, 3.0f},
        {"linear before the first key", AnimationCurve::Linear(0, 0, 1, 1), -2.0f, 0.0f},
        {"linear after the last key", AnimationCurve::Linear(0, 0, 1, 1), 1.5f, 1.0f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out quarter (smoothstep)", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out scaled", AnimationCurve::EaseInOut(0, 10, 2, 20), 1.0f, 15.0f},
        {"constant", AnimationCurve::Constant(0, 1, 0.7f), 0.3f, 0.7f},
        {"a single key everywhere", AnimationCurve({Keyframe{0.5f, 3.0f}}), 9.0f, 3.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"zero-length linear", AnimationCurve::Linear(1, 0, 1, 4), 0.0f, 4.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.Curve.Evaluate(c.T), c.Expected, 1e-5f) << c.Name;
}

TEST(AnimationCurveTest, HermiteSegmentsUseTheOutTangentOnTheLeftAndTheInTangentOnTheRight)
{
    // h10(0.5) = 0.125 and h11(0.5) = -0.125, so each tangent shows at the midpoint with its own sign.
    AnimationCurve curve{{Keyframe{0, 0, 99, 2}, Keyframe{1, 1, 0, 99}}};
    // The 99s sit on the outer sides of the two keys, where no segment uses them; reading the
    // wrong side would throw the result far off 0.75.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.125f * 2 + 0.5f, 1e-6f);
    AnimationCurve arriving{{Keyframe{0, 0, 99, 0}, Keyframe{1, 1, 4, 99}}};
    EXPECT_NEAR(arriving.Evaluate(0.5f), 0.5f - 0.125f * 4, 1e-6f);
    // Tangents are slopes per unit of time: over a 2-second segment they count twice.
    AnimationCurve wide{{Keyframe{0, 0, 0, 1}, Keyframe{2, 1, 0, 0}}};
    EXPECT_NEAR(wide.Evaluate(1.0f), 0.125f * 1 * 2 + 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, PassesThroughEveryKeyWhateverTheirOrder)
{
    AnimationCurve curve{{Keyframe{2, -1, 1, 1}, Keyframe{0, 0, 0, 3}, Keyframe{1, 5, -2, -2}}};
    ASSERT_EQ(curve.Length(), 3u);
    // The keys were given in the order 2, 0, 1, so these reads show that they are stored sorted by
    // time.
    EXPECT_EQ(curve.Keys()[0].Time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].Time, 2.0f);
    for (const Keyframe& k : curve.Keys())
        EXPECT_FLOAT_EQ(curve.Evaluate(k.Time), k.Value);
    // Guards against a curve that only hits its keys: the two midpoints come to 3.125 and 1.625.
    EXPECT_NE(curve.Evaluate(0.5f), curve.Evaluate(1.5f));
}

TEST(AnimationCurveTest, AddKeyRefusesASecondKeyAtTheSameTime)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1, 1}), 0);
    // The return value is the index in time order, not the order of insertion: time 0 sorts in
    // front of time 1 and so gets index 0 as well.
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 9}), -1);
    EXPECT_EQ(curve.Length(), 2u);
    // The refused key leaves the old one untouched: the value at time 1 is still 1, not 9.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, InfiniteTangentsStepAndNanTimesGiveTheFirstValue)
{
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped{{Keyframe{0, 1, 0, inf}, Keyframe{1, 2, 0, 0}}};
    // An infinite tangent cannot go through the Hermite formula. The segment holds its left value
    // right up to the next key and jumps exactly at that key's time.
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(AnimationCurve::Linear(0, 3, 1, 4).Evaluate(std::nanf("")), 3.0f);
}
