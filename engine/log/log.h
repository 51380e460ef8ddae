// The log: information, warning and error lines, delivered to every registered sink.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

const char* LogLevelName(LogLevel level); // "info", "warning", "error"

class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const std::string& text) = 0;
};

// Writes "warning: text" lines to stderr. Registered by default; Log::SetStderr(false) silences it.
class StderrSink : public LogSink
{
public:
    void Write(LogLevel level, const std::string& text) override;
};

// Keeps every line, for tests.
class MemorySink : public LogSink
{
public:
    struct Line
    {
        LogLevel Level;
        std::string Text;
    };
    void Write(LogLevel level, const std::string& text) override { Lines.push_back({level, text}); }
    std::vector<Line> Lines;
    bool Contains(LogLevel level, const std::string& fragment) const;
};

// Forwards lines to a function (the trace of the headless runner).
class CallbackSink : public LogSink
{
public:
    explicit CallbackSink(std::function<void(LogLevel, const std::string&)> f) : m_Call(std::move(f)) {}
    void Write(LogLevel level, const std::string& text) override { m_Call(level, text); }

private:
    std::function<void(LogLevel, const std::string&)> m_Call;
};

namespace Log
{
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
void SetStderr(bool enabled);

// Registers a sink for its lifetime.
class ScopedSink
{
public:
    explicit ScopedSink(LogSink& sink) : m_Sink(&sink) { AddSink(m_Sink); }
    ~ScopedSink() { RemoveSink(m_Sink); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    LogSink* m_Sink;
};
} // namespace Log

} // namespace Engine
