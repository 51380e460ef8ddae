/*
 * Keeps each mark as an absolute steady-clock time and works out the durations only when printing.
 */
#include "app/desktop/startup_timer.h"

#include <ostream>

namespace Desktop
{

namespace
{
const std::chrono::steady_clock::time_point s_Loaded = std::chrono::steady_clock::now();

double Millis(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

void StartupTimer::Mark(std::string step)
{
    m_Marks.emplace_back(std::move(step), std::chrono::steady_clock::now());
}

void StartupTimer::Print(std::ostream& out) const
{
    // Marks at 30 and 50 ms after loading print as 30 and 20 with a total of 50; without marks the
    // total is 0.
    auto previous = s_Loaded;
    out << "first frame:";
    for (const auto& [step, at] : m_Marks)
    {
        out << " " << step << " " << Millis(at - previous) << " ms,";
        previous = at;
    }
    out << " total " << Millis(previous - s_Loaded) << " ms after load\n";
}

} // namespace Desktop
