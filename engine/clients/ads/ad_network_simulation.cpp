/*
 * Turns the text of the --ads option into simulation settings, starting from the defaults and
 * overwriting one field per key=value item. Items are separated by commas and read left to right,
 * so a repeated key keeps its last value. Anything malformed, unknown or out of range throws
 * DataError through Bad, and no partly filled result is returned.
 */
#include "engine/clients/ads/ad_network_simulation.h"

#include "engine/storage/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace Engine
{

namespace
{
[[noreturn]] void Bad(const std::string& reason)
{
    throw DataError("--ads: " + reason);
}

double ReadNumber(const std::string& key, const std::string& value)
{
    std::size_t used = 0;
    double number = 0.0;
    try
    {
        // std::stod stops at the first character it cannot use: "0.5x" gives 0.5 with used = 3 of
        // 4, which the check below rejects. It also accepts "inf" and "nan", hence isfinite.
        number = std::stod(value, &used);
    }
    catch (const std::exception&)
    {
        Bad("'" + key + "' needs a number, not '" + value + "'");
    }
    if (used != value.size() || !std::isfinite(number))
        Bad("'" + key + "' needs a number, not '" + value + "'");
    return number;
}

template <class T>
T ReadCount(const std::string& key, const std::string& value)
{
    T count{};
    // For the unsigned types used here from_chars takes no sign or leading space, so "-1" fails
    // instead of wrapping round to a huge count.
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, count);
    if (ec != std::errc() || ptr != end || value.empty())
        Bad("'" + key + "' needs a whole number not below 0, not '" + value + "'");
    return count;
}
} // namespace

AdNetworkSimulation AdNetworkSimulation::Parse(const std::string& text)
{
    AdNetworkSimulation sim;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ','))
    {
        // Lets empty text and stray commas pass, as in "fill=1,,seed=2".
        if (item.empty())
            continue;
        // Splits at the first '=', so "fail=1=2" has the value "1=2" and is refused as a number.
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            Bad("'" + item + "' is not key=value");
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        if (key == "fill")
        {
            sim.FillRate = ReadNumber(key, value);
            if (sim.FillRate < 0.0 || sim.FillRate > 1.0)
                Bad("'fill' must be between 0 and 1");
        }
        else if (key == "latency" || key == "init")
        {
            const double seconds = ReadNumber(key, value);
            if (seconds < 0.0)
                Bad("'" + key + "' must not be negative");
            (key == "latency" ? sim.Latency : sim.InitializationLatency) = seconds;
        }
        else if (key == "fail")
        {
            // Read as unsigned to refuse a minus sign, then limited to the int range so the cast
            // below cannot turn 3000000000 negative.
            const auto count = ReadCount<unsigned>(key, value);
            if (count > static_cast<unsigned>(std::numeric_limits<int>::max()))
                Bad("'fail' is too large");
            sim.Failures = static_cast<int>(count);
        }
        else if (key == "seed")
        {
            sim.Seed = ReadCount<std::uint64_t>(key, value);
        }
        else
        {
            Bad("unknown setting '" + key + "' (fill, latency, fail, init, seed)");
        }
    }
    return sim;
}

} // namespace Engine
