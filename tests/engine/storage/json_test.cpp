// The JSON helpers: nesting is measured without parsing, texts nested deeper than our formats take
// are refused before a document is built, and objects keep the order of their keys.
#include "engine/storage/json.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace
{
// Gives valid JSON of exactly depth levels for a depth of 1 or more: Nested(2) is [[]]. Zero gives
// an empty text, and a negative depth would become a huge length in the cast.
std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}
} // namespace

TEST(JsonTest, NestingCountsContainersOutsideStrings)
{
    // Not all of these texts are valid JSON, since the count only follows brackets and strings.
    // Closers with nothing open do not push it below zero, so ]]]][ gives 1, and unclosed openers
    // still count. In the fifth case the deepest path is object, array, object, array: 4.
    const struct
    {
        std::string Text;
        int Expected;
    } cases[] = {
        {"", 0},
        {"42", 0},
        {"\"[[[{\"", 0},
        {"{}", 1},
        {R"({"a":[1,{"b":[]}],"c":{}})", 4},
        {R"(["\"[[", ["x"]])", 2},
        {R"(["\\", ["x"]])", 2},
        {"]]]][", 1},
        {"[[[", 3},
        {"{\"a\":\"[\\u005b\"}", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonNesting(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(JsonNesting(Nested(1000), 10), 11) << "counting stops past the limit";
}

TEST(JsonTest, ParsingRefusesTextsNestedDeeperThanTheLimit)
{
    EXPECT_NO_THROW(ParseJson(Nested(MaxJsonNesting), "deep.json"));
    // The text of 90000 openers has no closers, so it is invalid JSON as well; expecting the
    // nesting message for it shows that depth is checked before the parser can complain.
    for (const std::string& text :
         {Nested(MaxJsonNesting + 1), Nested(90000), std::string(90000, '['), "{\"a\":" + Nested(200) + "}"})
    {
        try
        {
            ParseJson(text, "deep.json");
            ADD_FAILURE() << "no error for " << text.substr(0, 40);
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(std::string(e.what()), "deep.json: nested deeper than 64 levels");
        }
    }
}

TEST(JsonTest, ObjectsKeepTheOrderOfTheirKeys)
{
    const struct
    {
        std::string Text;
        std::string Dumped;
    } cases[] = {
        {R"({"b":1,"a":{"z":2,"c":[{"y":3,"x":4}]}})", R"({"b":1,"a":{"z":2,"c":[{"y":3,"x":4}]}})"},
        {R"({ "Fields" : [], "Players": [], "PlayerTargets": [] })",
         R"({"Fields":[],"Players":[],"PlayerTargets":[]})"},
        // A key given twice keeps its first place and takes its last value.
        {R"({"b":1,"a":2,"b":3})", R"({"b":3,"a":2})"},
        {R"({"a":[{"k":1,"j":0,"k":2},{"k":3}],"c":{"d":{"e":1,"e":[]}},"a":5})",
         R"({"a":5,"c":{"d":{"e":[]}}})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseJson(c.Text, "order.json").dump(), c.Dumped) << c.Text;

    Json built = Json::object();
    built["z"] = 1;
    built["a"] = 2;
    EXPECT_EQ(built.dump(), R"({"z":1,"a":2})") << "keys set one by one stay in the order they were set";
}

TEST(JsonTest, InvalidTextNamesItsSource)
{
    // The parser alone would stop at a NUL and take what came before it.
    for (const std::string& text : {std::string("{\"a\":"), std::string("{\"a\":1}\0junk", 12)})
    {
        try
        {
            ParseJson(text, "broken.json");
            ADD_FAILURE() << "no error for " << text;
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(std::string(e.what()).rfind("broken.json: not valid JSON (", 0), 0u) << e.what();
        }
    }
}
