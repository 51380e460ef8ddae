// The single-pass level reader against the general JSON reader: for every text, ParseLevel answers the
// same level or the same error as ParseLevelDocument, and the scanner answers a level only where the
// general reader answers that very level. Ordinary texts, the shipped pack and the writer's own output
// must take the fast path.
#include "engine/storage/json.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_serializer.h"
#include "game/creator/level_text_scanner.h"
#include "game/settings/shipped_level_resources.h"
#include "tests/support/full_board.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Ostrin::Glidepot::Creator::LevelLimits;
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Creator::LevelTextScanner;
using Ostrin::Glidepot::Data::FieldData;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;

namespace
{
// The largest values a level may hold (coordinates and ids share the bound).
constexpr std::int32_t s_Max = LevelLimits::MaxCoordinate;
// Both signs share one magnitude, so this pair bounds X, Y and Id alike. The last test writes both
// ends into records and draws its random values between them.
constexpr std::int32_t s_Min = -s_Max;
static_assert(LevelLimits::MaxId == s_Max);

// What a reader made of a text, in words: the level as the writer puts it, or the exception.
template <class Read>
std::string Outcome(Read&& read)
{
    // The read and the write back to text both happen inside the try, so an exception from either
    // becomes part of the outcome instead of ending the test. Two readers agree exactly when their
    // strings are equal.
    try
    {
        // The prefix keeps levels and errors apart: an outcome that starts with "level " is a
        // level, and the tests below count levels by looking for it at position 0.
        return "level " + LevelSerializer::ToText(read());
    }
    catch (const Engine::DataError& e)
    {
        // DataError gets its own prefix, so a reader that throws another type with the same
        // message still compares as different.
        return std::string("DataError ") + e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("other exception ") + e.what();
    }
}

// Both wrappers pass the same name, "lvl", so an error message that quotes the name cannot differ
// for that reason alone.
std::string ViaParseLevel(const std::string& text)
{
    return Outcome([&] { return LevelSerializer::ParseLevel(text, "lvl"); });
}

// The yardstick for the comparisons: the tests take this outcome as the right one, whether it is a
// level or an error.
std::string ViaDocument(const std::string& text)
{
    return Outcome([&] { return LevelSerializer::ParseLevelDocument(text, "lvl"); });
}

// Puts depth arrays inside the top object, so the whole text is depth + 1 deep: Nested(63, true)
// reaches 64 and is expected on the fast path, Nested(64, true) reaches 65 and is not. With closed
// false the brackets stay open and the Fields key lands inside the innermost array, which makes
// the text malformed.
std::string Nested(int depth, bool closed)
{
    return "{\"Deep\":" + std::string(static_cast<std::size_t>(depth), '[') +
           (closed ? std::string(static_cast<std::size_t>(depth), ']') : "") +
           ",\"Fields\":[{\"X\":1,\"Y\":2}]}";
}

// A field whose unknown key holds arrays nested depth deep (the element itself is 3 deep).
std::string InElement(int depth)
{
    // The object, its Fields array and the element add three levels to depth. InElement(61)
    // therefore reaches 64 and InElement(62) reaches 65, the same boundary that Nested meets from
    // the top level.
    return "{\"Fields\":[{\"X\":1,\"E\":" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + ",\"Y\":2}]}";
}

// A level of count floor cells.
std::string Fields(int count)
{
    // Cells run along X in rows of 1000, so no cell repeats: cell 999 is (999, 0) and cell 1000 is
    // (0, 1). The table uses 10000 cells for the fast path and 10001 for the general one, which
    // pins the limit from both sides. A count of 0 gives an empty list.
    std::string text = "{\"Fields\":[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",{\"X\":" : "{\"X\":") + std::to_string(i % 1000) +
                ",\"Y\":" + std::to_string(i / 1000) + "}";
    return text + "]}";
}

// A whole number of exactly count digits, such as 177 for 3. It starts with 1 because JSON allows
// no leading zero. The count must be at least 1, since count - 1 is unsigned and would wrap round
// at 0.
std::string Digits(std::size_t count)
{
    return "1" + std::string(count - 1, '7');
}

// Says only what Scan does with a text. Whether the text is a level or an error is not recorded in
// the table; ViaDocument settles that when the tests run.
enum class Path
{
    Fast,   // the scanner reads it
    General // the scanner declines, the general reader decides (a level or an error)
};

struct Case
{
    // May hold zero bytes and bytes that are not UTF-8. A literal with a zero byte inside needs
    // the constructor that takes a length, or the text would end at that byte.
    std::string Text;
    Path Expected;
};

// The UTF-8 byte order mark. A text that starts with it is expected to be declined by the scanner,
// even when plain JSON follows.
const std::string s_Bom = "\xEF\xBB\xBF";

// Built on the first call and handed out by reference, because two tests walk it and one of its
// texts carries over four million padding characters.
const std::vector<Case>& Cases()
{
    // Limits come in pairs, one text on each side: 100 digits are scanned and 101 are declined,
    // 1000000 is scanned and 1000001 is declined. A later duplicate does not win back the fast
    // path: when the first Fields is null or the first X is 1.5, the scanner is expected to
    // decline although the last value is a good one. A new case needs the path that Scan takes,
    // not the kind of answer the text gets.
    static const std::vector<Case> cases = {
        // Ordinary levels and the layouts the reader is lenient about.
        {R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0}],"Players":[{"Id":1,"X":-1,"Y":0}],"PlayerTargets":[{"Id":1,"X":0,"Y":0}]})",
         Path::Fast},
        {R"({"Fields":[],"Players":[],"PlayerTargets":[]})", Path::Fast},
        {"{}", Path::Fast},
        {" \t\r\n{ \"Fields\" :\n[ { \"X\" : 1 , \"Y\" : -2 } , {\"Y\":3,\"X\":4}\t] , \"Players\" : [ ] "
         "}\r\n ",
         Path::Fast},
        {R"({"PlayerTargets":[{"Y":1,"X":2,"Id":4}],"Fields":[{"Y":5,"X":6}],"Players":[{"X":0,"Id":4,"Y":0}]})",
         Path::Fast},
        {R"({"Players":[{"Id":1,"X":0,"Y":0}]})", Path::Fast},
        {R"({"PlayerTargets":[{"Id":3,"X":0,"Y":0},{"Id":3,"X":0,"Y":0}]})", Path::Fast},
        {R"({"Fields":[{"X":-0,"Y":0}],"Players":[{"Id":-0,"X":0,"Y":-0}]})", Path::Fast},
        {R"({"Fields":[{"X":1000000,"Y":-1000000}],"Players":[{"Id":-1000000,"X":0,"Y":1000000}]})",
         Path::Fast},
        {R"({"PlayerTargets":[{"Id":1000000,"X":-1000000,"Y":999999}]})", Path::Fast},
        // Unknown keys, at the top and in elements, with values of every kind.
        {R"({"Name":"level one","Version":3,"Scale":-1.25,"Flags":[true,false,null],"Meta":{"a":{"b":[[],{}]}},"Fields":[{"X":1,"Y":2}]})",
         Path::Fast},
        {R"({"Fields":[{"X":1,"Colour":"red","Y":2,"Extra":[1,{"k":null,"l":[0.5]}]}]})", Path::Fast},
        {R"({"Fields":[{"X":1,"Y":2,"Id":"seven"}]})", Path::Fast},
        {R"({"Big":-123456789012345678901234567890,"Small":0.000000000000000000000000001,"Zero":-0.0})",
         Path::Fast},
        {R"({"":"","Fields":[],"x":"a b~!#$%&'()*+,-./:;<=>?@[]^_`{|})"
         "\x7f\"}",
         Path::Fast},
        {R"({"fields":[{"X":1,"Y":2}],"FIELDS":7,"Fields ":null})", Path::Fast},
        {R"({"Deep":[[],[[]],{},{"a":{}}],"Fields":[]})", Path::Fast},
        {Nested(63, true), Path::Fast},
        {InElement(61), Path::Fast},
        {Fields(10000), Path::Fast},
        {"{\"A\":" + Digits(100) + "}", Path::Fast},
        // Duplicate keys: the last one counts.
        {R"({"Fields":[{"X":1,"Y":1}],"Players":[],"Fields":[{"X":2,"Y":2},{"X":3,"Y":3}]})", Path::Fast},
        {R"({"Fields":[{"X":1,"Y":1}],"Fields":[]})", Path::Fast},
        {R"({"Fields":[{"X":1,"Y":1,"X":5,"Y":-6}],"Players":[{"Id":1,"Id":2,"X":0,"Y":0}]})", Path::Fast},
        {R"({"Fields":null,"Fields":[{"X":1,"Y":1}]})", Path::General},
        {R"({"Fields":[{"X":1.5,"X":1,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1,"Y":1}],"Fields":5})", Path::General},
        // Valid JSON that the scanner leaves to the general reader.
        {"{\"A\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\",\"Fields\":[{\"X\":1,\"Y\":2}]}", Path::General},
        {"{\"A\":\"\\u00e9\\ud83d\\ude00\"}", Path::General},
        {"{\"\\u0046ields\":[{\"X\":1,\"Y\":2}]}", Path::General},
        {"{\"Fields\":[{\"\\u0058\":1,\"Y\":2}]}", Path::General},
        {"{\"Fields\":[{\"X\":1,\"Y\":2}],\"Fi\\u0000elds\":5}", Path::General},
        {"{\"A\":\"caf\xc3\xa9\",\"Fields\":[{\"X\":1,\"Y\":2}]}", Path::General},
        {"{\"A\":1e2,\"B\":-2.5E-3,\"C\":0e0,\"D\":1E+2}", Path::General},
        {s_Bom + R"({"Fields":[{"X":1,"Y":2}]})", Path::General},
        {s_Bom + " {}", Path::General},
        {Nested(64, true), Path::General},
        {Nested(65, true), Path::General},
        {InElement(62), Path::General},
        {Nested(10000, true), Path::General},
        {"{\"A\":" + Digits(101) + "}", Path::General},
        {"{\"A\":" + Digits(300) + ".5}", Path::General},
        // Not JSON.
        {"", Path::General},
        {" \n\t", Path::General},
        {"{", Path::General},
        {"}", Path::General},
        {R"({"Fields":[)", Path::General},
        {R"({"Fields":[{"X":1,"Y":2})", Path::General},
        {R"({"Fields":[{"X":1,"Y":2}])", Path::General},
        {R"({"Fields":[{"X":1,"Y":)", Path::General},
        {"Fields: []", Path::General},
        {R"({"Fields":[]}x)", Path::General},
        {R"({"Fields":[]} {})", Path::General},
        {std::string("{\"Fields\":[]}\0", 14), Path::General},
        {R"({"Fields":[],})", Path::General},
        {R"({"Fields":[{"X":1,"Y":1},]})", Path::General},
        {R"({"Fields":[{"X":1,"Y":1,}]})", Path::General},
        {R"({,})", Path::General},
        {R"({"Fields" []})", Path::General},
        {R"({"Fields"::[]})", Path::General},
        {R"({"Fields":[] "Players":[]})", Path::General},
        {R"({"Fields":[{"X":1 "Y":1}]})", Path::General},
        {R"({Fields:[]})", Path::General},
        {R"({'Fields':[]})", Path::General},
        {"/* level */{}", Path::General},
        {"{}// level", Path::General},
        {"\f{}", Path::General},
        {"{\v}", Path::General},
        {"\xc2\xa0{}", Path::General},
        {"\xEF\xBB{}", Path::General},
        {"\xEF{}", Path::General},
        {"{\"A\":01}", Path::General},
        {R"({"Fields":[{"X":01,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":-01,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":00,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":+1,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":- 1,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":-,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1-,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":0x10,"Y":0}]})", Path::General},
        {R"({"A":1.})", Path::General},
        {R"({"A":.5})", Path::General},
        {R"({"A":1.e2})", Path::General},
        {R"({"A":1e})", Path::General},
        {R"({"A":1.5.2})", Path::General},
        {R"({"A":-})", Path::General},
        {R"({"A":NaN})", Path::General},
        {R"({"A":-Infinity})", Path::General},
        {R"({"A":tru})", Path::General},
        {R"({"A":truex})", Path::General},
        {R"({"A":TRUE})", Path::General},
        {R"({"A":nul})", Path::General},
        {R"({"A":falsey})", Path::General},
        {R"({"A":[1 2]})", Path::General},
        {R"({"A":[1,]})", Path::General},
        {R"({"A":[,1]})", Path::General},
        {R"({"A":{"k" 1}})", Path::General},
        {R"({"A":{"k":1,}})", Path::General},
        {R"({"A":{1:2}})", Path::General},
        {R"({"A":{"k"}})", Path::General},
        {R"({"A":{"k":1,2}})", Path::General},
        {R"({"A":{"k":1,[]}})", Path::General},
        {R"({"A":{"k":1,"m"}})", Path::General},
        {R"({"Fields":[{"X":1,"Y":2,3}]})", Path::General},
        {R"({"Fields":[],[]})", Path::General},
        {R"({"A":[})", Path::General},
        {R"({"A":{]})", Path::General},
        {R"({"A":[[]]]})", Path::General},
        {R"({"A":"unterminated})", Path::General},
        {"{\"A\":\"tab\tinside\"}", Path::General},
        {"{\"Fie\nlds\":[]}", Path::General},
        {std::string("{\"A\":\"nul\0byte\"}", 16), Path::General},
        {"{\"A\":\"\\x41\"}", Path::General},
        {"{\"A\":\"\\u12\"}", Path::General},
        {"{\"A\":\"\\ud800\"}", Path::General},
        {"{\"A\":\"\\ude00\\ud83d\"}", Path::General},
        {"{\"A\":\"\xff\"}", Path::General},
        {"{\"A\":\"\xc0\xaf\"}", Path::General},
        {"{\"A\":\"\xed\xa0\x80\"}", Path::General},
        {"{\"A\":1e400}", Path::General},
        {"{\"A\":-1e400}", Path::General},
        {"{\"A\":" + Digits(400) + "}", Path::General},
        {Nested(10000, false), Path::General},
        // JSON, but not a level.
        {"[]", Path::General},
        {"42", Path::General},
        {"null", Path::General},
        {"\"Fields\"", Path::General},
        {R"({"Fields":null})", Path::General},
        {R"({"Fields":{}})", Path::General},
        {R"({"Players":{"Id":1,"X":0,"Y":0}})", Path::General},
        {R"({"PlayerTargets":"none"})", Path::General},
        {R"({"Fields":7})", Path::General},
        {R"({"Fields":[null]})", Path::General},
        {R"({"Fields":[{"X":1,"Y":1},7]})", Path::General},
        {R"({"Fields":[[1,2]]})", Path::General},
        {R"({"Fields":["X"]})", Path::General},
        {R"({"Fields":[{}]})", Path::General},
        {R"({"Fields":[{"X":1}]})", Path::General},
        {R"({"Fields":[{"Y":1}]})", Path::General},
        {R"({"Fields":[{"x":1,"Y":1}]})", Path::General},
        {R"({"Fields":[{"X ":1,"Y":1}]})", Path::General},
        {R"({"Players":[{"X":1,"Y":1}]})", Path::General},
        {R"({"PlayerTargets":[{"Id":1,"Y":1}]})", Path::General},
        {R"({"Players":[{"Id":1,"X":0,"Y":0},{"Id":null,"X":0,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":"1","Y":0}]})", Path::General},
        {R"({"Fields":[{"X":true,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":null,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":[1],"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":{},"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1.0,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1.5,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":-0.0,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1e2,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":1E0,"Y":0}]})", Path::General},
        // Beyond what a level may hold.
        {R"({"Fields":[{"X":2147483647,"Y":-2147483648}],"Players":[{"Id":-2147483648,"X":0,"Y":2147483647}]})",
         Path::General},
        {R"({"Fields":[{"X":1000000000,"Y":-999999999}]})", Path::General},
        {R"({"Fields":[{"X":1000001,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":0,"Y":-1000001}]})", Path::General},
        {R"({"Players":[{"Id":1000001,"X":0,"Y":0}]})", Path::General},
        {R"({"PlayerTargets":[{"Id":-2147483648,"X":0,"Y":0}]})", Path::General},
        {Fields(10001), Path::General},
        {R"({"Fields":[{"X":1,"Y":1}],"Pad":")" + std::string(4u << 20, 'p') + "\"}", Path::General},
        {R"({"Fields":[{"X":0,"Y":2147483648}]})", Path::General},
        {R"({"Fields":[{"X":-2147483649,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":99999999999,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":-9223372036854775808,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":-9223372036854775809,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":18446744073709551615,"Y":0}]})", Path::General},
        {R"({"Fields":[{"X":18446744073709551616,"Y":0}]})", Path::General},
        {"{\"Fields\":[{\"X\":" + Digits(400) + ",\"Y\":0}]}", Path::General},
        {R"({"Players":[7],"Fields":[8]})", Path::General},
        {R"({"Fields":[{"X":1,"Y":1}],"Players":[{"Id":1,"X":0}]})", Path::General},
    };
    return cases;
}

// Makes a text printable for failure messages, which are built only when a check fails, so passing
// cases do not pay for it.
std::string Shown(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        // Where char is signed, a byte such as 0xc3 is negative, and the range test and the shifts
        // below would go wrong without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f)
        {
            // Each half of the byte picks one digit: 0xc3 gives 12 and 3, shown as \xc3, and a
            // zero byte is shown as \x00.
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
        else
            out += c;
    }
    // The cut counts escaped characters, so it can fall in the middle of an escape. It keeps the
    // texts of several megabytes out of the log.
    return out.size() > 300 ? out.substr(0, 300) + "..." : out;
}
} // namespace

TEST(LevelTextScannerTest, ParseLevelAnswersWhatTheGeneralReaderAnswers)
{
    for (const Case& c : Cases())
    {
        // Read once per case and used by all three checks, so each of them is measured against the
        // same answer.
        const std::string document = ViaDocument(c.Text);
        EXPECT_EQ(ViaParseLevel(c.Text), document) << Shown(c.Text);
        const auto scanned = LevelTextScanner::Scan(c.Text);
        // Catches a change in either direction: a scanner that starts to accept more, and one that
        // quietly falls back to the general reader for ordinary texts. The second would leave
        // every answer right and only cost speed.
        EXPECT_EQ(scanned.has_value(), c.Expected == Path::Fast) << Shown(c.Text) << " -> " << document;
        if (scanned)
        {
            // An error outcome never starts with "level ", so this also fails when the scanner
            // accepts a text that the general reader refuses.
            EXPECT_EQ("level " + LevelSerializer::ToText(*scanned), document) << Shown(c.Text);
        }
    }
}

TEST(LevelTextScannerTest, TheTableHoldsLevelsAndErrorsOfBothPaths)
{
    // Guards the table above against losing a kind of case: the general path must meet valid levels too.
    int fastLevels = 0, generalLevels = 0, errors = 0;
    for (const Case& c : Cases())
    {
        // With a start position of 0, rfind can match only at the very beginning, which makes it a
        // prefix test that does not search the rest of a long text.
        const bool level = ViaDocument(c.Text).rfind("level ", 0) == 0;
        // Each bool adds 0 or 1. A case falls into at most one of the three counts, and errors are
        // counted whatever path they name.
        fastLevels += level && c.Expected == Path::Fast;
        generalLevels += level && c.Expected == Path::General;
        errors += !level;
    }
    EXPECT_GE(fastLevels, 10);
    EXPECT_GE(generalLevels, 10);
    EXPECT_GE(errors, 50);
}

TEST(LevelTextScannerTest, EveryEditOfALevelIsReadAsTheGeneralReaderReadsIt)
{
    // Every text one edit away from a few levels, plus random multi-edits: the scanner must never accept
    // what the general reader refuses nor read anything differently.
    const std::vector<std::string> seeds = {
        R"({"Fields":[{"X":-1,"Y":0},{"Y":20,"X":3}],"Meta":{"a":[1,-2.5,true,null,"s"],"b":{}},)"
        R"("Players":[{"Id":1,"X":-1,"Y":0}],"PlayerTargets":[{"Id":1,"X":0,"Y":0}]})",
        "{ \"Players\" : [ { \"Y\" : 0 , \"Id\" : 10 , \"X\" : -7 } ] ,\n\"Fields\" : [ ] , \"N\" : [ false "
        "] }",
    };
    // Characters that can change the meaning of JSON: brackets, separators, quote and backslash,
    // parts of numbers, first letters of the literals, a control byte, 0x7f and a lone UTF-8 lead
    // byte. The zero byte is appended separately because a literal passed to the constructor would
    // stop at it.
    const std::string alphabet = std::string("{}[],:\"\\-019.eE tnf\x01\x7f\xc3") + '\0';
    std::vector<std::string> texts;
    for (const std::string& seed : seeds)
        for (std::size_t i = 0; i <= seed.size(); ++i)
        {
            // The loop runs one step past the last character so that insertion at the end is
            // covered too. There is nothing to delete or replace there, and substr(i + 1) would
            // throw. For a seed of n characters this yields n deletions, 23 * (n + 1) insertions
            // and 23 * n replacements.
            if (i < seed.size())
                texts.push_back(seed.substr(0, i) + seed.substr(i + 1));
            for (const char c : alphabet)
            {
                texts.push_back(seed.substr(0, i) + c + seed.substr(i));
                if (i < seed.size())
                    texts.push_back(seed.substr(0, i) + c + seed.substr(i + 1));
            }
        }
    // The fixed seed makes every run produce the same texts, so a reported failure can be
    // repeated.
    std::mt19937 random(20240611u);
    for (int n = 0; n < 4000; ++n)
    {
        std::string text = seeds[random() % seeds.size()];
        // Two to four edits, since single edits are already covered in full. Deletions can shorten
        // the text, and an empty one ends the loop because the position below is taken modulo its
        // size.
        for (int edits = 2 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits)
        {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3)
            {
            case 0:
                text.erase(at, 1);
                break;
            case 1:
                // Inserts before an existing character, so this branch never appends at the end;
                // the loop over single edits does that.
                text.insert(at, 1, c);
                break;
            default:
                // The drawn character may equal the old one, in which case this edit changes
                // nothing.
                text[at] = c;
                break;
            }
        }
        texts.push_back(std::move(text));
    }

    int scannedLevels = 0, refused = 0, failures = 0;
    for (const std::string& text : texts)
    {
        const std::string document = ViaDocument(text);
        // Counts refusals by the general reader, not by the scanner: a valid level that the
        // scanner declines is not included.
        refused += document.rfind("level ", 0) != 0;
        const auto scanned = LevelTextScanner::Scan(text);
        if (scanned)
        {
            ++scannedLevels;
            const std::string got = "level " + LevelSerializer::ToText(*scanned);
            // The counter rises only on a mismatch, because && skips the increment otherwise. The
            // first 20 mismatches are printed and later ones are only counted, so a broad break
            // does not flood the log.
            if (got != document && ++failures <= 20)
                ADD_FAILURE() << Shown(text) << "\n scanner: " << got << "\n general: " << document;
        }
        // Checked for declined texts as well, which covers the step from the scanner to the
        // general reader. The failure count is shared with the check above, so one text can add
        // two.
        const std::string parsed = ViaParseLevel(text);
        if (parsed != document && ++failures <= 20)
            ADD_FAILURE() << Shown(text) << "\n ParseLevel: " << parsed << "\n general: " << document;
    }
    EXPECT_EQ(failures, 0);
    // Both outcomes must be common among the edits, or the comparison above proves little.
    EXPECT_GT(scannedLevels, 500);
    EXPECT_GT(refused, 2000);
}

TEST(LevelTextScannerTest, TheShippedPackAndTheBenchmarkBoardTakeTheFastPath)
{
    std::vector<std::pair<std::string, std::string>> texts = {
        {"20x20 board", TestSupport::FullBoardLevelText()}};
    for (const auto& resource : Ostrin::Glidepot::ShippedLevelResources())
        texts.emplace_back(resource.Name, resource.Text);
    // The board alone makes one entry, so this fails when the pack is empty instead of letting the
    // loop pass without a shipped level.
    ASSERT_GT(texts.size(), 1u);
    for (const auto& [name, text] : texts)
    {
        const auto scanned = LevelTextScanner::Scan(text);
        // Has to stop the test, since the next lines dereference the result.
        ASSERT_TRUE(scanned.has_value()) << name;
        EXPECT_FALSE(scanned->Fields.empty()) << name;
        // Compares the records themselves rather than their written form, so the writer plays no
        // part in this check.
        EXPECT_EQ(*scanned, LevelSerializer::ParseLevelDocument(text, name)) << name;
    }
    // 20 * 20 cells. Dereferencing without a check relies on the loop above, which has already
    // asserted that this same text is scanned.
    EXPECT_EQ(LevelTextScanner::Scan(TestSupport::FullBoardLevelText())->Fields.size(), 400u);
}

TEST(LevelTextScannerTest, TheWritersTextIsScannedBackToTheSameLevel)
{
    // The small levels put both bounds into each kind of record and leave lists empty in different
    // combinations, so the scanner meets the writer's form of an empty list beside a filled one.
    std::vector<LevelData> levels = {
        LevelData{},
        {{FieldData(s_Min, s_Max), FieldData(s_Max, s_Min), FieldData(0, 0)},
         {PlayerData(s_Max, s_Min, -1)},
         {PlayerData(s_Min, 1, s_Max)}},
        {{}, {PlayerData(1, 2, 3), PlayerData(4, 5, 6)}, {}},
        {{}, {}, {PlayerData(-7, -8, -9)}},
    };
    LevelData large;
    std::mt19937 random(7u);
    for (int i = 0; i < 1000; ++i)
    {
        // Both ends are included. The numbers drawn may differ between standard libraries, which
        // does no harm because the level is compared with itself after the round trip.
        std::uniform_int_distribution<std::int32_t> within(s_Min, s_Max);
        const auto value = [&] { return within(random); };
        large.Fields.emplace_back(value(), value());
        // Every tenth step adds a ball and a target, giving 100 of each beside 1000 fields, well
        // below the 10000 fields the table above expects to be scanned.
        if (i % 10 == 0)
        {
            large.Players.emplace_back(value(), value(), value());
            large.PlayerTargets.emplace_back(value(), value(), value());
        }
    }
    levels.push_back(std::move(large));
    for (const LevelData& level : levels)
    {
        const std::string text = LevelSerializer::ToText(level);
        const auto scanned = LevelTextScanner::Scan(text);
        ASSERT_TRUE(scanned.has_value()) << Shown(text);
        // The starting level is the reference here, so a value lost or swapped by either the
        // writer or the scanner shows up.
        EXPECT_EQ(*scanned, level) << Shown(text);
    }
}
