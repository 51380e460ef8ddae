#include "engine/log/trace.h"

namespace Engine::Trace
{

namespace
{
Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}
} // namespace

void SetSink(Sink sink)
{
    CurrentSink() = std::move(sink);
}

bool Enabled()
{
    return static_cast<bool>(CurrentSink());
}

void Emit(const std::string& ev, Record fields)
{
    auto& sink = CurrentSink();
    if (!sink)
        return;
    Record record;
    record["ev"] = ev;
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            record[key] = value;
    sink(record);
}

ScopedSink::ScopedSink(Sink sink) : m_Previous(std::move(CurrentSink()))
{
    CurrentSink() = std::move(sink);
}

ScopedSink::~ScopedSink()
{
    CurrentSink() = std::move(m_Previous);
}

} // namespace Engine::Trace
