// The event trace: structured records of what the game did, for the headless runner and tests.
// Emitting costs nothing but a branch while no sink is set. The sink receives {"ev": name, ...fields};
// it adds the time itself.
#pragma once

#include "engine/storage/json.h"

#include <functional>
#include <string>

namespace Engine::Trace
{

using Sink = std::function<void(const Json&)>;

void SetSink(Sink sink); // an empty function removes it
bool Enabled();
// fields must be a JSON object (or null for none); "ev" is put first.
void Emit(const std::string& ev, Json fields = nullptr);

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
