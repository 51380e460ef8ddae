// The event trace: structured records of what the game did, for the headless runner and tests.
// The sink receives {"ev": name, ...fields}; it adds the time itself. Emitting with fields written in
// place (Emit("move", {{"ball", 1}, {"dir", "Left"}})) costs a branch and a few words on the stack while no
// sink is set: the record is built only for a sink. A field that is a Json value of its own is built by the
// caller first, so such a caller asks Enabled() before it builds one.
#pragma once

#include "engine/storage/json.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::Trace
{

using Sink = std::function<void(const Json&)>;

// One field of a record: a name and a number, a truth value, a text or (built already) a Json value. It
// only refers to its text or Json value, which must outlive the Emit call it is written in.
class Field
{
public:
    Field(std::string_view key, int v) : m_Key(key), m_Kind(Kind::Int), m_Int(v) {}
    Field(std::string_view key, long v) : m_Key(key), m_Kind(Kind::Int), m_Int(v) {}
    Field(std::string_view key, long long v) : m_Key(key), m_Kind(Kind::Int), m_Int(v) {}
    Field(std::string_view key, unsigned v) : m_Key(key), m_Kind(Kind::Unsigned), m_Unsigned(v) {}
    Field(std::string_view key, unsigned long v) : m_Key(key), m_Kind(Kind::Unsigned), m_Unsigned(v) {}
    Field(std::string_view key, unsigned long long v) : m_Key(key), m_Kind(Kind::Unsigned), m_Unsigned(v) {}
    Field(std::string_view key, float v) : m_Key(key), m_Kind(Kind::Float), m_Float(v) {}
    Field(std::string_view key, double v) : m_Key(key), m_Kind(Kind::Double), m_Double(v) {}
    Field(std::string_view key, bool v) : m_Key(key), m_Kind(Kind::Bool), m_Bool(v) {}
    Field(std::string_view key, const char* v) : m_Key(key), m_Kind(Kind::Text), m_Text(v) {}
    Field(std::string_view key, std::string_view v) : m_Key(key), m_Kind(Kind::Text), m_Text(v) {}
    Field(std::string_view key, const std::string& v) : m_Key(key), m_Kind(Kind::Text), m_Text(v) {}
    Field(std::string_view key, const Json& v) : m_Key(key), m_Kind(Kind::Value), m_Value(&v) {}

    void AddTo(Json& record) const;

private:
    enum class Kind
    {
        Int,
        Unsigned,
        Float,
        Double,
        Bool,
        Text,
        Value
    };
    std::string_view m_Key;
    Kind m_Kind;
    union
    {
        long long m_Int;
        unsigned long long m_Unsigned;
        float m_Float;
        double m_Double;
        bool m_Bool;
        std::string_view m_Text;
        const Json* m_Value;
    };
};

void SetSink(Sink sink); // an empty function removes it
bool Enabled();
// fields must be a JSON object (or null for none); "ev" is put first.
void Emit(std::string_view ev, Json fields = nullptr);
// The same with the fields in place, in this order after "ev"; the record is built only for a sink.
void Emit(std::string_view ev, std::initializer_list<Field> fields);

// The line a record is printed as: {"t": time, ...fields of the record}, floats to three decimals (the
// game's are single precision, so more would be noise), texts made valid UTF-8 (a byte that is not part
// of UTF-8 becomes "\xNN"), no line break.
std::string Line(const Json& record, double time);

// Sets a sink for its lifetime and restores the previous one.
class ScopedSink
{
public:
    explicit ScopedSink(Sink sink);
    ~ScopedSink();
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    Sink m_Previous;
};

} // namespace Engine::Trace
