/*
 * Delivers each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. All of it goes through one shared state whose mutex is held during delivery, so
 * lines from different threads do not interleave within a sink.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Engine
{

namespace
{
struct LogState
{
    // Recursive, so a sink that logs from its own Write does not deadlock on its thread.
    std::recursive_mutex Mutex;
    std::vector<LogSink*> Sinks;
    StderrSink Stderr;
    bool StderrOn = true;
};
LogState& State()
{
    // Built on first use, so logging works even during static initialisation.
    static LogState state;
    return state;
}
} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void StderrSink::Write(LogLevel level, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", LogLevelName(level), text.c_str());
}

bool MemorySink::Contains(LogLevel level, const std::string& fragment) const
{
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const Line& l)
                       { return l.Level == level && l.Text.find(fragment) != std::string::npos; });
}

namespace Log
{
void Write(LogLevel level, const std::string& text)
{
    auto& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.Mutex);
    if (s.StderrOn)
        s.Stderr.Write(level, text);
    // A sink must not add or remove sinks from its Write: that would invalidate this loop's
    // iterators.
    for (LogSink* sink : s.Sinks)
        sink->Write(level, text);
}
void Info(const std::string& text)
{
    Write(LogLevel::Info, text);
}
void Warning(const std::string& text)
{
    Write(LogLevel::Warning, text);
}
void Error(const std::string& text)
{
    Write(LogLevel::Error, text);
}
void AddSink(LogSink* sink)
{
    auto& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.Mutex);
    s.Sinks.push_back(sink);
}
void RemoveSink(LogSink* sink)
{
    auto& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.Mutex);
    // Removes every registration of the pointer. Taking the lock waits out a delivery on another
    // thread, so the sink can be destroyed afterwards.
    s.Sinks.erase(std::remove(s.Sinks.begin(), s.Sinks.end(), sink), s.Sinks.end());
}
void SetStderr(bool enabled)
{
    auto& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.Mutex);
    s.StderrOn = enabled;
}
} // namespace Log

} // namespace Engine
