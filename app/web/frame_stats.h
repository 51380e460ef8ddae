// Frame times of the page for "?perf": each frame's work (the step and the drawing, if any) in
// milliseconds, printed as a console JSON line
// {"perf":"frames","n":...,"median":...,"p95":...,"max":...,"drawn":...,"skipped":...} once a window of
// frames is full; drawn and skipped count the frames since the page started that were drawn and that
// showed nothing new (not drawn).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Web
{

class FrameStats
{
public:
    explicit FrameStats(std::size_t window = 30) : m_Window(window) {}
    void Add(double milliseconds, std::uint64_t drawn, std::uint64_t skipped);

private:
    std::size_t m_Window;
    std::vector<double> m_Times;
};

} // namespace Web
