// A level chosen from the level list to play again. It lives on the runtime, so it outlasts the loads of
// "Main" that play it; the map controller reads it when it is created. While a replay runs, winning goes
// on to the following level as another replay, until that would be the level the stored progress names
// (or the list ends): then the choice is cleared and play carries on from the progress. A replay never
// writes the progress keys.
#pragma once

#include "engine/core/runtime.h"

#include <cstdint>
#include <optional>

namespace Ostrin::Glidepot::Gameplay
{

class LevelReplay : public Engine::RuntimeService
{
public:
    explicit LevelReplay(Engine::Runtime&) {}

    static LevelReplay& Of(Engine::Runtime& runtime) { return runtime.Service<LevelReplay>(); }

    // The level index (in the list after removals) to build at the next load of "Main"; none for the
    // level the stored progress names.
    std::optional<std::int32_t> Index;
};

} // namespace Ostrin::Glidepot::Gameplay
