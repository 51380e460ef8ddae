// Reading a remote configuration value as text, 64-bit integer or double, and where each read fails.
#include "engine/clients/remote_config/remote_config_value.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

using Engine::RemoteConfigValue;

// A JSON text with what each of the three reads must give; an empty optional means that the read
// fails.
struct ValueCase
{
    const char* Json;
    std::optional<std::string> Text;
    std::optional<std::int64_t> Integer;
    std::optional<double> Double;
};

TEST(RemoteConfigValueTest, ReadsEachFormOrFails)
{
    // The kind decides as much as the number: 2.0 is no integer although it is whole. Quoted text
    // is converted if all of it is a number, so " 12 " reads as 12 while 12abc fails.
    // 18446744073709551615 is above the 64-bit signed maximum, so only text and double succeed.
    const ValueCase cases[] = {
        {"27", "27", 27, 27.0},
        {"-1", "-1", -1, -1.0},
        {"0.5", "0.5", std::nullopt, 0.5},
        {"2.0", "2.0", std::nullopt, 2.0},
        {"4294967301", "4294967301", 4294967301LL, 4294967301.0},
        {"9223372036854775807", "9223372036854775807", std::numeric_limits<std::int64_t>::max(),
         9223372036854775807.0},
        {"18446744073709551615", "18446744073709551615", std::nullopt, 18446744073709551615.0},
        {"\"12\"", "12", 12, 12.0},
        {"\" 12 \"", " 12 ", 12, 12.0},
        {"\"+7\"", "+7", 7, 7.0},
        {"\"1.25\"", "1.25", std::nullopt, 1.25},
        {"\"12abc\"", "12abc", std::nullopt, std::nullopt},
        {"\"\"", "", std::nullopt, std::nullopt},
        {"\"1,2,3\"", "1,2,3", std::nullopt, std::nullopt},
        {"\"99999999999999999999\"", "99999999999999999999", std::nullopt, 1e20},
        {"\"inf\"", "inf", std::nullopt, std::nullopt},
        {"\"nan\"", "nan", std::nullopt, std::nullopt},
        {"true", "true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {"[1,2]", "[1,2]", std::nullopt, std::nullopt},
        {"{\"a\":1}", "{\"a\":1}", std::nullopt, std::nullopt},
    };
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.Json);
        // Parsing first lets the value hold a real JSON kind, so 12 and "12" take different paths
        // to the same integer.
        const RemoteConfigValue value(Engine::Json::parse(c.Json));
        EXPECT_EQ(value.AsString(), c.Text);
        EXPECT_EQ(value.AsInt64(), c.Integer);
        EXPECT_EQ(value.AsDouble(), c.Double);
    }
}

TEST(RemoteConfigValueTest, BoxedDefaultsKeepTheirKind)
{
    EXPECT_EQ(RemoteConfigValue(std::int32_t{21}).AsInt64(), 21);
    // 0.5 is exact in binary, so widening the float to double changes nothing and plain equality
    // works.
    EXPECT_EQ(RemoteConfigValue(0.5f).AsDouble(), 0.5);
    EXPECT_EQ(RemoteConfigValue(0.5f).AsInt64(), std::nullopt);
    EXPECT_EQ(RemoteConfigValue("3,4").AsString(), "3,4");
    EXPECT_EQ(RemoteConfigValue().AsString(), std::nullopt);
}

} // namespace
