// EDirection's fixed values and its names for the trace and the command line.
#include "game/common/e_direction.h"

#include <gtest/gtest.h>

// Pins the number behind each direction and the text conversion both ways: DirectionName turns a
// value into a name, and ParseDirection turns a name into an optional value. Parsing is then tried
// with other letter cases and with text it must refuse.
TEST(EDirectionTest, ValuesAreFixed)
{
    EXPECT_EQ(static_cast<int>(EDirection::None), 0);
    EXPECT_EQ(static_cast<int>(EDirection::Forward), 1);
    EXPECT_EQ(static_cast<int>(EDirection::Right), 2);
    EXPECT_EQ(static_cast<int>(EDirection::Back), 3);
    EXPECT_EQ(static_cast<int>(EDirection::Left), 4);
}

TEST(EDirectionTest, NamesRoundTripAndUnknownValuesAreNone)
{
    const struct
    {
        EDirection Direction;
        const char* Name;
    } cases[] = {{EDirection::None, "None"},
                 {EDirection::Forward, "Forward"},
                 {EDirection::Right, "Right"},
                 {EDirection::Back, "Back"},
                 {EDirection::Left, "Left"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(DirectionName(c.Direction), c.Name);
        EXPECT_EQ(ParseDirection(c.Name), c.Direction);
    }
    // The casts make values that no enumerator has, one above the range and one below; both must
    // still yield a name.
    EXPECT_STREQ(DirectionName(static_cast<EDirection>(7)), "None");
    EXPECT_STREQ(DirectionName(static_cast<EDirection>(-2)), "None");
}

TEST(EDirectionTest, ParseIgnoresCaseAndRefusesOtherText)
{
    EXPECT_EQ(ParseDirection("forward"), EDirection::Forward);
    EXPECT_EQ(ParseDirection("LEFT"), EDirection::Left);
    EXPECT_EQ(ParseDirection("bAcK"), EDirection::Back);
    // A prefix, a longer word, outer blanks and a value's digit all give an empty optional, which
    // differs from a parsed None.
    for (const char* bad : {"", "Up", "Forwards", " Right", "Left ", "4", "Forwar"})
        EXPECT_FALSE(ParseDirection(bad).has_value()) << '"' << bad << '"';
}
