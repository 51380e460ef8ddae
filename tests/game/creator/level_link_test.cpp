// A level as link text: every shipped level and the awkward ones come back exactly, the text is short
// enough for an address, and anything else is refused with a message a player can read.
#include "engine/storage/json.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_link.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"

#include <gtest/gtest.h>

using namespace Ostrin::Glidepot;
using Creator::LevelLimits;
using Creator::LevelLink;
using Data::LevelData;

namespace
{
// Turns a refusal into text that can be compared: the message of the DataError that Decode throws.
// A text that Decode accepts falls through to the last return, and an exception of another type is
// not caught and fails the test.
std::string RefusalOf(const std::string& text)
{
    try
    {
        LevelLink::Decode(text);
    }
    catch (const Engine::DataError& e)
    {
        return e.what();
    }
    return "";
}

LevelData Awkward()
{
    LevelData level;
    // The list holds the same cell twice, is not sorted and reaches the coordinate limit, and
    // below it a ball and a target lie off the floor. Ids go to both ends of their range. The link
    // must therefore keep order, duplicates and signs as they are, without tidying the level.
    level.Fields = {
        {0, 0}, {0, 0}, {-LevelLimits::MaxCoordinate, LevelLimits::MaxCoordinate}, {7, -7}, {8, 0}};
    level.Players = {{-LevelLimits::MaxId, 3, 3}, {0, 0, 0}};
    level.PlayerTargets = {{LevelLimits::MaxId, -LevelLimits::MaxCoordinate, 0}};
    return level;
}
} // namespace

TEST(LevelLinkTest, EveryShippedLevelAndTheAwkwardOnesComeBackExactly)
{
    std::size_t longest = 0;
    for (const auto& resource : ShippedLevelResources())
    {
        SCOPED_TRACE(resource.Name);
        const LevelData level = Creator::LevelSerializer::ParseLevel(resource.Text, resource.Name);
        const std::string link = LevelLink::Encode(level);
        longest = std::max(longest, link.size());
        EXPECT_EQ(LevelLink::Decode(link), level);
        EXPECT_EQ(link.find_first_not_of("0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_"),
                  std::string::npos)
            << "nothing an address must escape";
    }
    // Only the shipped levels are measured; the awkward one has no length to keep.
    EXPECT_LT(longest, 400u) << "short enough to paste into a message";
    // A level with nothing in it must still encode to some text, because Decode refuses an empty
    // one.
    for (const LevelData& level : {LevelData{}, Awkward()})
        EXPECT_EQ(LevelLink::Decode(LevelLink::Encode(level)), level) << LevelLink::Encode(level);
}

TEST(LevelLinkTest, TheFragmentOrTheWholeAddressDecodeAsTheTextAlone)
{
    const LevelData level = Awkward();
    const std::string text = LevelLink::Encode(level);
    EXPECT_EQ(LevelLink::Fragment(level), "level=" + text);
    // Decode has to skip everything up to "level=", including the page's own query, and stop at
    // the "&" that follows.
    for (const std::string& pasted :
         {"level=" + text, "#level=" + text,
          "https://example.org/glidepot/index.html?x=1#level=" + text + "&more=1"})
        EXPECT_EQ(LevelLink::Decode(pasted), level) << pasted;
}

TEST(LevelLinkTest, WhatIsNotALinkIsRefusedWithAReason)
{
    const std::string good = LevelLink::Encode(Awkward());
    std::string flipped = good;
    // The replacement always differs from the old character and is itself a permitted one, so the
    // check over the content has to catch it, not the test for stray characters.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    struct Case
    {
        std::string Text;
        const char* Reason;
    };
    // Each case breaks one thing. Changing the first character alters only the version, and the
    // last case is two characters over the limit, since "1." comes on top of MaxTextLength
    // letters.
    for (const Case& c : {Case{"", "empty"}, Case{"level=", "empty"}, Case{"hello", "not a level link"},
                          Case{"2" + good.substr(1), "another version"}, Case{good + "!", "characters"},
                          Case{flipped, "its check does not match"},
                          Case{good.substr(0, good.size() - 3), ""}, Case{"1.AAA", "cut off"},
                          Case{"1." + std::string(LevelLink::MaxTextLength, 'A'), "characters long"}})
    {
        // Cut to 40 characters, so the overlong case does not flood the output.
        SCOPED_TRACE(c.Text.substr(0, 40));
        const std::string refusal = RefusalOf(c.Text);
        EXPECT_EQ(refusal.rfind("This level link cannot be opened: ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.Reason), std::string::npos) << refusal;
    }
}
