#include "app/web/frame_stats.h"

#include <algorithm>
#include <iostream>

namespace Web
{

void FrameStats::Add(double milliseconds)
{
    m_Times.push_back(milliseconds);
    if (m_Times.size() < m_Window)
        return;
    std::sort(m_Times.begin(), m_Times.end());
    const std::size_t n = m_Times.size();
    std::cout << "{\"perf\":\"frames\",\"n\":" << n << ",\"median\":" << m_Times[n / 2]
              << ",\"p95\":" << m_Times[std::min(n - 1, n * 95 / 100)] << ",\"max\":" << m_Times.back()
              << "}\n";
    m_Times.clear();
}

} // namespace Web
