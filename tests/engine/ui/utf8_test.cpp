/*
 * These tests check the UTF-8 helpers on exact bytes: encoding, decoding, removing the last
 * character, and escaping. Malformed input is never rejected: decoding puts a replacement
 * character for each bad byte, and escaping writes each bad byte out as readable hex.
 */
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Utf8Test, DecodesAndEncodesEveryLength)
{
    // One code point for each encoded length, from one to four bytes.
    const std::u32string points = U"a\u00f1\u20ac\U0001F600";
    std::string encoded;
    for (char32_t c : points)
        Utf8::Append(encoded, c);
    EXPECT_EQ(encoded, "a\xc3\xb1\xe2\x82\xac\xf0\x9f\x98\x80");
    const auto decoded = Utf8::Decode(encoded);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), points);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharactersOneByOne)
{
    struct Case
    {
        const char* Name;
        std::string Bytes;
        std::u32string Expected;
    };
    // Each byte of a bad sequence counts on its own, so the three bytes of an encoded surrogate
    // give three replacements, and a sequence cut off after two bytes gives two.
    const Case cases[] = {
        {"lone continuation", "\x80z", U"\ufffdz"},
        {"truncated at the end", "a\xe2\x82", U"a\ufffd\ufffd"},
        {"overlong slash", "\xc0\xaf", U"\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
        {"invalid lead", "\xff", U"\ufffd"},
    };
    for (const Case& c : cases)
    {
        const auto d = Utf8::Decode(c.Bytes);
        EXPECT_EQ(std::u32string(d.begin(), d.end()), c.Expected) << c.Name;
    }
}

TEST(Utf8Test, PopBackRemovesOneCodePoint)
{
    // The pops remove 4, 2 and 1 bytes. The fourth finds an empty string and changes nothing.
    std::string s = "a\xc3\xb1\xf0\x9f\x98\x80";
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a\xc3\xb1");
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    Utf8::PopBack(s);
    Utf8::PopBack(s);
    EXPECT_EQ(s, "");
}

TEST(Utf8Test, MalformedBytesAreEscapedAndWellFormedTextIsKept)
{
    // One literal is split before "el" because a hex escape takes in every hex digit that follows,
    // and e is one. The row with f4 90 lies beyond U+10FFFF. The last row passes its length so
    // that the zero byte is part of the string, and it comes back unescaped.
    const struct
    {
        std::string Bytes;
        std::string Expected;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"lev\xff\xc0"
         "el",
         "lev\\xff\\xc0el"},
        {"\x80", "\\x80"},
        {"a\xe2\x82", "a\\xe2\\x82"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {std::string("nul\0", 4), std::string("nul\0", 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::EscapeMalformed(c.Bytes), c.Expected) << c.Expected;
    // The result is the length in bytes of the well-formed sequence at that index, with 0 meaning
    // that none starts there.
    EXPECT_EQ(Utf8::SequenceAt("\xf0\x9f\x98\x80", 0), 4u);
    EXPECT_EQ(Utf8::SequenceAt("\xf0\x9f\x98\x80", 1), 0u) << "a continuation byte starts nothing";
    EXPECT_EQ(Utf8::SequenceAt("ab", 2), 0u) << "past the end";
}
