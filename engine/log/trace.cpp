/*
 * Builds event records for a single shared sink and formats a record as one line of text. Both
 * Emit forms return early when no sink is set; otherwise they start a record with the event name,
 * add the fields and call the sink directly. ScopedSink holds the sink it replaced, so nested
 * scopes must end in reverse order.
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
    // Rounds by scaling: 0.12345 becomes 123.45, then 123, then 0.123.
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

void Field::AddTo(Json& record) const
{
    // Creates the entry or reuses an existing one, so of two fields with the same key the later
    // wins.
    Json& slot = record[std::string(m_Key)];
    switch (m_Kind)
    {
    case Kind::Int:
        slot = m_Int;
        break;
    case Kind::Unsigned:
        slot = m_Unsigned;
        break;
    case Kind::Float:
        slot = m_Float;
        break;
    case Kind::Double:
        slot = m_Double;
        break;
    case Kind::Bool:
        slot = m_Bool;
        break;
    case Kind::Text:
        slot = std::string(m_Text);
        break;
    case Kind::Value:
        slot = *m_Value;
        break;
    }
}

void Emit(std::string_view ev, Json fields)
{
    auto& sink = CurrentSink();
    if (!sink)
        return;
    Json record;
    record["ev"] = std::string(ev);
    // Null, the default, adds no fields, and neither does any other non-object.
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            record[key] = value;
    sink(record);
}

void Emit(std::string_view ev, std::initializer_list<Field> fields)
{
    auto& sink = CurrentSink();
    if (!sink)
        return;
    Json record;
    record["ev"] = std::string(ev);
    for (const Field& field : fields)
        field.AddTo(record);
    sink(record);
}

std::string Line(const Json& record, double time)
{
    Json r = record;
    Tidy(r);
    const std::string body = r.dump();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f", time);
    // Joins the stamp to the body without its opening brace: {"ev":"move"} at 1.5 gives
    // {"t":1.500,"ev":"move"}. An empty object is 2 characters long and needs only the closing
    // brace.
    return std::string(stamp) + (body.size() > 2 ? "," + body.substr(1) : "}");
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
