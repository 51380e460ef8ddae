/*
 * Collects frame times until a window is full, then sorts them, prints their summary and starts
 * again.
 */
#include "app/web/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace Web
{

void FrameStats::Add(double milliseconds, std::uint64_t drawn, std::uint64_t skipped)
{
    m_Times.push_back(milliseconds);
    if (m_Times.size() < m_Window)
        return;
    std::sort(m_Times.begin(), m_Times.end());
    const std::size_t n = m_Times.size();
    // With 30 sorted times the median is index 15 and p95 is index 30 * 95 / 100 = 28.
    std::printf("{\"perf\":\"frames\",\"n\":%zu,\"median\":%g,\"p95\":%g,\"max\":%g,\"drawn\":%llu,"
                "\"skipped\":%llu}\n",
                n, m_Times[n / 2], m_Times[std::min(n - 1, n * 95 / 100)], m_Times.back(),
                static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(skipped));
    m_Times.clear();
}

} // namespace Web
