// NicknameGenerator with fixed draws of the shared generator and a fixed time of day: the order of the
// draws, the seed, the length rules, the decorations it refuses and the swaps.
#include "engine/core/game_object.h"
#include "engine/core/local_clock.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/tools/nickname_generator.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
struct NicknameTest : ::testing::Test
{
    Runtime Rt;
    NicknameGenerator* Gen = nullptr;
    NicknameTest()
    {
        Rt.Scenes().SetBuildList({{"n", [](Scene&) {}}});
        Rt.Scenes().LoadSceneNow(0);
        LocalClock::Of(Rt).SetSource([] { return TimeOfDay{13, 0, 7, 250}; });
        Gen = &Rt.CreateObject("Names").AddComponent<NicknameGenerator>();
    }
    // r0 and then the draws of steps 2 on.
    std::string With(std::deque<std::int32_t> draws)
    {
        draws.push_front(0); // r0
        Random::Of(Rt).Script(std::move(draws));
        std::string name = Gen->GenerateNickname();
        EXPECT_EQ(Random::Of(Rt).ScriptedLeft(), 0u) << "every fixed draw used, no more";
        return name;
    }
    static std::deque<std::int32_t> NoSwaps(std::size_t length)
    {
        return std::deque<std::int32_t>(length, 99);
    }
    static std::deque<std::int32_t> Join(std::deque<std::int32_t> a, const std::deque<std::int32_t>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};
} // namespace

TEST_F(NicknameTest, IsTheInstanceAndBuildsTheSwapTable)
{
    EXPECT_EQ(NicknameGenerator::Instance(), Gen);
    // "xk" with every swap draw below 8: x has no swap, k becomes X, and the new X is not swapped again.
    Gen->ShortSuffixes = {"k"};
    Gen->ShortPrefixes = {"x"};
    Gen->MinOutputLength = 0;
    // base d=50 (prefix + suffix), picks 0 0; lower-case draw 99, upper 99; decoration 99; swaps 0 0.
    EXPECT_EQ(With({50, 0, 0, 99, 99, 99, 0, 0}), "xX");
}

TEST_F(NicknameTest, TheRulesWithFixedDraws)
{
    struct Case
    {
        const char* What;
        std::deque<std::int32_t> Draws; // after r0
        const char* Expected;
    };
    const Case cases[] = {
        // d < 10: SingleNames[10] "Hercules"; no case; decoration with "*3x65" (12 chars) refused.
        {"a decoration that would be too long is refused", Join({5, 10, 99, 99, 0, 0}, NoSwaps(8)),
         "Hercules"},
        // "GingerSpice" (11) with "*2": 12 chars, refused; returned whole.
        {"an 11-character name is never decorated", Join({0, 15, 99, 99, 0, 20}, NoSwaps(11)), "GingerSpice"},
        // 10 <= d < 25: a prefix alone, "Go" (22), undecorated, padded with digits 4 8 1 7.
        {"a short name is padded with digits", Join(Join({12, 22, 99, 99, 99}, NoSwaps(2)), {4, 8, 1, 7}),
         "Go4817"},
        // d >= 25: "Ninja" + "Shadow" = 11; lower case; no decoration.
        {"prefix and suffix, lower case", Join({30, 14, 18, 0, 99}, NoSwaps(11)), "ninjashadow"},
        // "Earth" + "Shadow" = 11, upper case draw: first not below 40, second below 25.
        {"upper case", Join({30, 20, 18, 50, 10, 99}, NoSwaps(11)), "EARTHSHADOW"},
        // "Mega" + "man" with "X_*_X": "X_Megaman_X" (11) accepted.
        {"a decoration that fits", Join({30, 4, 11, 99, 99, 0, 14}, NoSwaps(11)), "X_Megaman_X"},
        // "Color" + "Shadow" = "ColorShadow" (11): swaps of every lower-case letter with draws below 8.
        {"swaps", Join({30, 42, 18, 99, 99, 99}, std::deque<std::int32_t>(11, 0)), "C0l0rS#4d0w"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(With(c.Draws), c.Expected);
    }
}

TEST_F(NicknameTest, LongNamesAreCutAndTheMinimumGoesBeforeTheMaximum)
{
    // "Astro" + "Shadow" = 11; with the maximum at 8 it is cut.
    Gen->MaxOutputLength = 8;
    EXPECT_EQ(With(Join({30, 21, 18, 99, 99, 99}, NoSwaps(11))), "AstroSha");
    // A minimum above the maximum: padded to 10, then cut to 8.
    Gen->MinOutputLength = 10;
    EXPECT_EQ(With(Join(Join({12, 22, 99, 99, 99}, NoSwaps(2)), {1, 2, 3, 4, 5, 6, 7, 8})), "Go123456");
}

TEST_F(NicknameTest, SwapChancesOfNoneAndAll)
{
    Gen->HaxorPerLetterProb = 0;
    EXPECT_EQ(With(Join({30, 42, 18, 99, 99, 99}, std::deque<std::int32_t>(11, 0))), "ColorShadow");
    Gen->HaxorPerLetterProb = 100;
    EXPECT_EQ(With(Join({30, 42, 18, 99, 99, 99}, std::deque<std::int32_t>(11, 99))), "C0l0rS#4d0w");
    // Upper case has nothing to swap.
    EXPECT_EQ(With(Join({30, 42, 18, 50, 10, 99}, std::deque<std::int32_t>(11, 0))), "COLORSHADOW");
}

TEST_F(NicknameTest, TheSeedComesFromTheTimeOfDayTheCounterAndTheFirstDraw)
{
    // With nothing scripted the run is the generator's: two generators of one clock and one starting
    // state give the same names, and the counter makes the next call differ.
    Random::Of(Rt).InitState(5);
    const std::string a = Gen->GenerateNickname();
    const std::string b = Gen->GenerateNickname();
    Runtime other;
    other.Scenes().SetBuildList({{"n", [](Scene&) {}}});
    other.Scenes().LoadSceneNow(0);
    LocalClock::Of(other).SetSource([] { return TimeOfDay{13, 0, 7, 250}; });
    auto& second = other.CreateObject("Names").AddComponent<NicknameGenerator>();
    Random::Of(other).InitState(5);
    EXPECT_EQ(second.GenerateNickname(), a);
    EXPECT_EQ(second.GenerateNickname(), b);
    for (const std::string& name : {a, b})
    {
        EXPECT_GE(name.size(), 6u);
        EXPECT_LE(name.size(), 11u);
    }

    // The reseed: 3 ms + 10011 s + 375 h + 191 counter + 10337 r0 (the counter is 2 after two calls).
    Random::Of(Rt).Script({7});
    Gen->GenerateNickname();
    EXPECT_EQ(Random::Of(Rt).LastSeed(), 3 * 250 + 10011 * 7 + 375 * 13 + 191 * 2 + 10337 * 7);
    Random::Of(Rt).Script({999});
    Gen->GenerateNickname();
    EXPECT_EQ(Random::Of(Rt).LastSeed(), 3 * 250 + 10011 * 7 + 375 * 13 + 191 * 3 + 10337 * 999);
}
