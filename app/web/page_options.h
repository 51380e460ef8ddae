// What the page's address asks of the game: "?trace" prints the game's trace as JSON lines on the console,
// "?perf" prints the time to the first drawn frame and, after a while, frame times; a fragment
// "#level=..." is a level to play on its own (Creator::LevelLink); "?editor" opens the level editor
// instead of the game. The page passes each query key as a "--key" argument to main.
#pragma once

#include <string>
#include <vector>

namespace Web
{

struct PageOptions
{
    bool Trace = false;
    bool Perf = false;
    bool Editor = false;
    // The level of the address's "#level=..." (the page passes it as --level-link=TEXT).
    std::string LevelLink;
};

// Unknown arguments are ignored: an address may carry queries meant for others.
PageOptions ParsePageOptions(const std::vector<std::string>& args);

} // namespace Web
