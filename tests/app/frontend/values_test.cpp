/*
 * Pins down how the text after a command-line flag becomes a size, a whole number or a number of
 * seconds. Good input is read at both ends of its range, so the limits count as allowed. Bad input
 * goes through one table of deferred calls, where each call must throw a ValueError whose message
 * holds the expected words. The last test also covers the step from a flag to its value, which
 * moves the caller's index.
 */
#include "app/frontend/values.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Frontend::ValueError;

TEST(FrontendValuesTest, SizesReadWithinTheScreenLimits)
{
    const Frontend::Size size = Frontend::ParseSize("--size", "540x960");
    EXPECT_EQ(size.Width, 540);
    EXPECT_EQ(size.Height, 960);
    // Each side sits on an opposite default limit, 16 and 8192, so a comparison that left out
    // either end would fail here.
    const Frontend::Size smallest = Frontend::ParseSize("--size", "16x8192");
    EXPECT_EQ(smallest.Width, 16);
    EXPECT_EQ(smallest.Height, 8192);
    // Limits passed by the caller replace the defaults: a side of 2 would be refused under the
    // default least of 16.
    const Frontend::Size board = Frontend::ParseSize("--size", "2x20", 2, 20);
    EXPECT_EQ(board.Width, 2);
    EXPECT_EQ(board.Height, 20);
}

TEST(FrontendValuesTest, ABadValueNamesTheFlagQuotesTheTextAndSaysWhatWasExpected)
{
    struct Case
    {
        const char* What;
        // Holds the call back until the loop runs it inside its try block; the parsed value is
        // dropped because only the exception matters.
        std::function<void()> Parse;
        std::string Message;
    };
    // Most rows sit just past a limit, such as 15 and 8193, or add one stray character. The
    // 20-digit seed does not fit in 64 bits at all. "0x1" would be 1 and within range, so its
    // notation alone must get it refused. NaN compares false with both limits, so a plain range
    // check would let it through.
    const std::vector<Case> cases = {
        {"no height", [] { Frontend::ParseSize("--size", "1080x"); },
         "--size: '1080x' is not a size WxH with each side from 16 to 8192"},
        {"no x", [] { Frontend::ParseSize("--size", "1080"); }, "--size: '1080' is not a size WxH"},
        {"a side of 0", [] { Frontend::ParseSize("--size", "0x1920"); }, "'0x1920'"},
        {"a side below the least", [] { Frontend::ParseSize("--size", "15x100"); }, "'15x100'"},
        {"a side above the most", [] { Frontend::ParseSize("--size", "100x8193"); }, "'100x8193'"},
        {"a sign", [] { Frontend::ParseSize("--size", "+100x100"); }, "'+100x100'"},
        {"trailing text", [] { Frontend::ParseSize("--size", "100x100px"); }, "'100x100px'"},
        {"a board beyond its own limits", [] { Frontend::ParseSize("--size", "21x5", 2, 20); },
         "each side from 2 to 20"},
        {"not a number", [] { Frontend::ParseInteger("--frames", "ten", 1, 100); },
         "--frames: 'ten' is not a whole number from 1 to 100"},
        {"an integer below the least", [] { Frontend::ParseInteger("--frames", "0", 1, 100); }, "'0'"},
        {"an integer above the most", [] { Frontend::ParseInteger("--frames", "101", 1, 100); }, "'101'"},
        {"an integer beyond 64 bits", [] { Frontend::ParseInteger("--seed", "99999999999999999999", 0, 9); },
         "'99999999999999999999'"},
        {"an empty integer", [] { Frontend::ParseInteger("--frames", "", 1, 100); }, "''"},
        {"seconds that are not a number", [] { Frontend::ParseSeconds("--seconds", "soon", 0, 10); },
         "--seconds: 'soon' is not a number of seconds from 0 up to 10"},
        {"negative seconds", [] { Frontend::ParseSeconds("--seconds", "-1", 0, 10); }, "'-1'"},
        {"seconds beyond the most", [] { Frontend::ParseSeconds("--seconds", "10.5", 0, 10); }, "'10.5'"},
        {"infinite seconds", [] { Frontend::ParseSeconds("--seconds", "inf", 0, 1e300); }, "'inf'"},
        {"not a number of seconds", [] { Frontend::ParseSeconds("--seconds", "nan", 0, 10); }, "'nan'"},
        {"a hexadecimal step", [] { Frontend::ParseSeconds("--dt", "0x1", 0.001, 1); },
         "--dt: '0x1' is not a positive number of seconds from 0.001 up to 1"},
        {"a comma for a point", [] { Frontend::ParseSeconds("--dt", "0,5", 0.001, 1); }, "'0,5'"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.Parse();
            // Reached only if the parser returned; the failure is recorded and the loop goes on to
            // the next row.
            ADD_FAILURE() << c.What << ": read without an error";
        }
        catch (const ValueError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.What << ": " << e.what();
        }
    }
}

TEST(FrontendValuesTest, NumbersReadAtTheirBoundsAndAValueFollowsItsFlag)
{
    EXPECT_EQ(Frontend::ParseInteger("--frames", "1", 1, 100), 1);
    EXPECT_EQ(Frontend::ParseInteger("--frames", "100", 1, 100), 100);
    EXPECT_EQ(Frontend::ParseInteger("--seed", "-5", -10, 10), -5);
    EXPECT_DOUBLE_EQ(Frontend::ParseSeconds("--seconds", "0", 0, Frontend::MaxRunSeconds), 0.0);
    // Passes only while MaxRunSeconds is at least 86400, which is 24 hours.
    EXPECT_DOUBLE_EQ(Frontend::ParseSeconds("--seconds", "86400", 0, Frontend::MaxRunSeconds), 86400.0);
    EXPECT_DOUBLE_EQ(Frontend::ParseSeconds("--dt", "0.001", 0.001, 1), 0.001);

    const std::vector<std::string> args = {"--size", "540x960", "--prefs"};
    // Passed by reference: it goes in as the flag's index, 0, and comes out as the value's index,
    // 1.
    std::size_t i = 0;
    EXPECT_EQ(Frontend::ValueAfter(args, i), "540x960");
    EXPECT_EQ(i, 1u);
    // "--prefs" is the last argument, so nothing follows it and the call must throw instead of
    // reading past the end.
    i = 2;
    EXPECT_THROW(Frontend::ValueAfter(args, i), ValueError);
}

} // namespace
