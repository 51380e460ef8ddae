// What the editor keeps while its grid is played in "Main": the grid, its history and the controls'
// values go in before the play starts and come back when the editor scene is built again, so a return
// from play finds the grid as it was. While Playing, "Main" plays PlayLevel as its only level.
#pragma once

#include "engine/core/runtime.h"
#include "game/creator/grid_history.h"

#include <optional>
#include <string>

namespace Ostrin::Glidepot::Creator
{

class EditorSession : public Engine::RuntimeService
{
public:
    explicit EditorSession(Engine::Runtime&) {}
    static EditorSession& Of(Engine::Runtime& runtime) { return runtime.Service<EditorSession>(); }

    struct Kept
    {
        GridState Grid;
        GridHistory History;
        std::string Name;
        float Colour = 0.0f;
        bool Targets = false;
    };

    bool Playing = false;
    std::string PlayLevel;
    // Set while the editor is away; taken back by the editor when it starts.
    std::optional<Kept> Editor;
};

} // namespace Ostrin::Glidepot::Creator
