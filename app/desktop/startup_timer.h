// The times of the start's steps, for --first-frame: each mark is the time since the program was loaded
// (the clock starts when the binary's static data is set up, before main).
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace Desktop
{

class StartupTimer
{
public:
    void Mark(std::string step);
    // One line: each step with its own duration, then the total up to the last mark, in milliseconds.
    void Print(std::ostream& out) const;

private:
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> m_Marks;
};

} // namespace Desktop
