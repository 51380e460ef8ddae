// The values that the frontends' command lines take, read one way everywhere: whole numbers, sizes
// (WxH) and seconds, each checked against its bounds. A value that does not read throws ValueError,
// whose message names the flag, quotes the text and says what was expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Frontend
{

class ValueError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// A screen (a window, the headless runner's virtual screen) has sides of these many pixels.
inline constexpr int MinScreenSide = 16;
inline constexpr int MaxScreenSide = 8192;
// The longest run of game time a frontend plays from a script, and the latest time of a script command:
// a day.
inline constexpr double MaxRunSeconds = 86400.0;

struct Size
{
    int Width = 0;
    int Height = 0;
};

// A whole number from least to most.
std::int64_t ParseInteger(const std::string& flag, const std::string& text, std::int64_t least,
                          std::int64_t most);
// "WxH", each side a whole number from least to most (a screen's sides by default).
Size ParseSize(const std::string& flag, const std::string& text, int least = MinScreenSide,
               int most = MaxScreenSide);
// A number of seconds from least to most; a least of 0 admits 0.
double ParseSeconds(const std::string& flag, const std::string& text, double least, double most);

// The value after the flag args[i]; i moves on to it. ValueError when the flag is the last argument.
const std::string& ValueAfter(const std::vector<std::string>& args, std::size_t& i);

} // namespace Frontend
