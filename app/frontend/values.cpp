/*
 * Strict readers for command line values: the whole text must be consumed and the result must lie
 * within the caller's bounds, both ends included. Each failure becomes a ValueError built from the
 * flag and the text. ValueAfter fetches the text and the parsers then convert it.
 */
#include "app/frontend/values.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Frontend
{

namespace
{
std::string Shortest(double v)
{
    // The stream drops trailing zeros, so 86400.0 reads "86400" where std::to_string gives
    // "86400.000000".
    std::ostringstream out;
    out << v;
    return out.str();
}

bool ReadWhole(const std::string& text, std::int64_t& v)
{
    // from_chars skips no spaces and takes no plus sign; overflow sets ec, and "12a" stops before
    // the end of the text.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}
} // namespace

std::int64_t ParseInteger(const std::string& flag, const std::string& text, std::int64_t least,
                          std::int64_t most)
{
    std::int64_t v = 0;
    if (!ReadWhole(text, v) || v < least || v > most)
        throw ValueError(flag + ": '" + text + "' is not a whole number from " + std::to_string(least) +
                         " to " + std::to_string(most));
    return v;
}

Size ParseSize(const std::string& flag, const std::string& text, int least, int most)
{
    const std::size_t x = text.find('x');
    std::int64_t w = 0, h = 0;
    // The split is at the first x: "540x960" gives 540 and 960, while "1x2x3" fails on "2x3". The
    // range test also keeps the casts to int below from losing anything.
    if (x == std::string::npos || !ReadWhole(text.substr(0, x), w) || !ReadWhole(text.substr(x + 1), h) ||
        w < least || w > most || h < least || h > most)
        throw ValueError(flag + ": '" + text + "' is not a size WxH with each side from " +
                         std::to_string(least) + " to " + std::to_string(most));
    return {static_cast<int>(w), static_cast<int>(h)};
}

double ParseSeconds(const std::string& flag, const std::string& text, double least, double most)
{
    // Decimal only: strtod would read "0x1" as hexadecimal and stop short at "1,5".
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool read = ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (!read || !std::isfinite(v) || !(v >= least) || !(v <= most))
        throw ValueError(flag + ": '" + text + "' is not a " + (least > 0 ? "positive " : "") +
                         "number of seconds from " + Shortest(least) + " up to " + Shortest(most));
    return v;
}

const std::string& ValueAfter(const std::vector<std::string>& args, std::size_t& i)
{
    // Throws before i moves, so args[i] still names the flag.
    if (i + 1 >= args.size())
        throw ValueError(args[i] + " needs a value");
    return args[++i];
}

} // namespace Frontend
