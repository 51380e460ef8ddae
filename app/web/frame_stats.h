// Frame times of the page for "?perf": each frame's work (the step and the drawing) in milliseconds,
// printed as a console JSON line {"perf":"frames","n":...,"median":...,"p95":...,"max":...} once a
// window of frames is full.
#pragma once

#include <cstddef>
#include <vector>

namespace Web
{

class FrameStats
{
public:
    explicit FrameStats(std::size_t window = 30) : m_Window(window) {}
    void Add(double milliseconds);

private:
    std::size_t m_Window;
    std::vector<double> m_Times;
};

} // namespace Web
