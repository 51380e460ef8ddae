/*
 * Passes structured event records to a single replaceable sink and formats records as one-line
 * JSON. Emit hands over the values as given; rounding and text repair happen only in Line, on a
 * copy.
 */
#include "engine/log/trace.h"

#include "engine/ui/utf8.h"

#include <cmath>
#include <cstdio>

namespace Engine::Trace
{

namespace
{
// Floats from the game are single precision; three decimals keep the trace readable and stable. Texts
// are made valid UTF-8.
void Tidy(Json& r)
{
    // Integers are left alone; 1.23456 becomes 1.235.
    if (r.is_number_float())
        r = std::round(r.get<double>() * 1000.0) / 1000.0;
    else if (r.is_string())
        r = Utf8::EscapeMalformed(r.get_ref<const std::string&>());
    else if (r.is_structured())
        for (auto& child : r)
            Tidy(child);
}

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

void Emit(const std::string& ev, Json fields)
{
    auto& sink = CurrentSink();
    if (!sink)
        return;
    Json record;
    record["ev"] = ev;
    // Null fields leave a record holding only "ev".
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            record[key] = value;
    sink(record);
}

std::string Line(const Json& record, double time)
{
    Json r = record;
    Tidy(r);
    const std::string body = r.dump();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f", time);
    // Splices the time in by dropping the body's opening brace: {"ev":"x"} at 1.5 gives
    // {"t":1.500,"ev":"x"}. An empty object dumps as two characters and needs only the closing
    // brace.
    return std::string(stamp) + (body.size() > 2 ? "," + body.substr(1) : "}");
}

ScopedSink::ScopedSink(Sink sink) : m_Previous(std::move(CurrentSink()))
{
    CurrentSink() = std::move(sink);
}

// Nested scopes must end in reverse order, or a stale sink is restored.
ScopedSink::~ScopedSink()
{
    CurrentSink() = std::move(m_Previous);
}

} // namespace Engine::Trace
