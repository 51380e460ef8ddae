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
