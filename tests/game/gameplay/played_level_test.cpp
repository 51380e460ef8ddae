// The hash that ties the pack's table to the text of a level file.
#include "game/gameplay/played_level.h"
#include "game/settings/shipped_level_resources.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using Ostrin::Glidepot::Gameplay::LevelContentHash;

// Checks the hash on texts that differ as little as possible: by length alone, by one byte, or by
// a zero byte at the end.
TEST(LevelContentHashTest, EveryOneByteChangeOfATextChangesItsHash)
{
    // Of every length around the eight-byte step, and a whole level file.
    std::vector<std::string> texts;
    // Covers the empty text, part of a step, exactly one and two steps (8 and 16) and one byte
    // beyond each. The letters are all the same, so only the length tells these texts apart.
    for (std::size_t length = 0; length <= 17; ++length)
        texts.push_back(std::string(length, 'a'));
    texts.push_back(Ostrin::Glidepot::ShippedLevelResources().front().Text);
    std::set<std::uint64_t> seen;
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.size());
        const std::uint64_t hash = LevelContentHash(text);
        EXPECT_TRUE(seen.insert(hash).second) << "another text of the list has the same hash";
        for (std::size_t at = 0; at < text.size(); ++at)
            for (const char other : {'\0', 'b', ' '})
            {
                std::string changed = text;
                if (changed[at] == other)
                    continue;
                changed[at] = other;
                EXPECT_NE(LevelContentHash(changed), hash) << "byte " << at;
            }
        // The string keeps the added zero as a real byte, so the hash must tell it from the end of
        // the text.
        EXPECT_NE(LevelContentHash(text + '\0'), hash) << "a zero byte more";
    }
}

// A set drops duplicates, so one shared hash, or two levels with the same text, makes the sizes
// differ.
TEST(LevelContentHashTest, TheShippedLevelsHashApart)
{
    std::set<std::uint64_t> hashes;
    const auto resources = Ostrin::Glidepot::ShippedLevelResources();
    for (const auto& resource : resources)
        hashes.insert(LevelContentHash(resource.Text));
    EXPECT_EQ(hashes.size(), resources.size());
}
