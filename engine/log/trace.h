// The event trace: structured records of what the game did, for the headless runner and tests.
// Emitting costs nothing but a branch while no sink is set. The sink receives {"ev": name, ...fields};
// it adds the time itself.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine::Trace
{

using Record = nlohmann::ordered_json;
using Sink = std::function<void(const Record&)>;

void SetSink(Sink sink); // an empty function removes it
bool Enabled();
// fields must be a JSON object (or null for none); "ev" is put first.
void Emit(const std::string& ev, Record fields = nullptr);

// The line a record is printed as: {"t": time, ...fields of the record}, floats to three decimals (the
// game's are single precision, so more would be noise), texts made valid UTF-8 (a byte that is not part
// of UTF-8 becomes "\xNN"), no line break.
std::string Line(const Record& record, double time);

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
