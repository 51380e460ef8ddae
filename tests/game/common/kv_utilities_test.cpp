// KVUtilities: durations as clock text, and the five light-model keywords.
#include "engine/render/material.h"
#include "game/common/kv_utilities.h"

#include <gtest/gtest.h>

using Ostrin::KVUtilities;
using Ostrin::ShaderLightType;

// Checks that a millisecond count becomes minutes and seconds, with hours in front only when there
// are some, and that choosing a light model leaves one of the five keywords on.
TEST(KVUtilitiesTest, ConvertTime)
{
    struct Case
    {
        int Milliseconds;
        const char* Text;
    };
    // Part seconds are cut, so 59999 gives 00:59. Whole days drop out: 90000000 is 25 hours and
    // gives 1:00:00. The smallest int has no positive counterpart in 32 bits, so its sign cannot
    // simply be flipped.
    for (const Case& c :
         {Case{0, "00:00"}, Case{999, "00:00"}, Case{5000, "00:05"}, Case{59999, "00:59"},
          Case{60000, "01:00"}, Case{65000, "01:05"}, Case{600000, "10:00"}, Case{3599999, "59:59"},
          Case{3600000, "1:00:00"}, Case{3725000, "1:02:05"}, Case{36000000, "10:00:00"},
          Case{86400000, "00:00"}, Case{90000000, "1:00:00"}, Case{2147483647, "20:31:23"},
          Case{-65000, "-01:05"}, Case{-2147483647 - 1, "-20:31:23"}})
    {
        SCOPED_TRACE(c.Milliseconds);
        EXPECT_EQ(KVUtilities::ConvertTime(c.Milliseconds), c.Text);
    }
}

TEST(KVUtilitiesTest, SetKeywordLeavesExactlyOneLightModelOn)
{
    // The order matters: a name's index here is the number of its ShaderLightType value.
    const char* names[] = {"KV_LIGHT_SOFT", "KV_LIGHT_HARD", "KV_LIGHT_OVERLAY", "KV_LIGHT_MULTIPLIED",
                           "KV_LIGHT_COLORIZED"};
    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE(type);
        Engine::Material m("m");
        for (const char* name : names)
            m.EnableKeyword(name); // every one on before
        m.EnableKeyword("OTHER");
        KVUtilities::SetKeyword(m, static_cast<ShaderLightType>(type));
        // With all five on beforehand, the call has to switch four off, not just one on.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(m.IsKeywordEnabled(names[k]), k == type) << names[k];
        EXPECT_TRUE(m.IsKeywordEnabled("OTHER")) << "other keywords are left alone";
    }
    Engine::Material soft("soft");
    soft.EnableKeyword("KV_LIGHT_SOFT");
    KVUtilities::SetKeyword(soft, ShaderLightType::Hard);
    EXPECT_EQ(soft.Keywords(), std::vector<std::string>{"KV_LIGHT_HARD"});
    KVUtilities::SetKeyword(soft, static_cast<ShaderLightType>(7));
    EXPECT_TRUE(soft.Keywords().empty()) << "a value outside the enum switches all five off";
}
