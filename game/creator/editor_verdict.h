// The editor's verdict line and hint, from the runtime's level analyser: after every change of the grid
// the line reads "Solvable in 9 moves · 2 dead-end states", "Not solvable" or "Too large to decide";
// ShowHint writes the first slide of a shortest solution and marks the ball's slot until the next edit.
// Without an analyser (a runtime that registered none) the line says so and the hint does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/creator/creator.h"
#include "game/gameplay/i_level_analyzer.h"

#include <glm/vec4.hpp>
#include <string>

namespace Engine
{
class Text;
}

namespace Ostrin::Glidepot::Creator
{

class EditorVerdict final : public Engine::Component
{
public:
    EditorVerdict() { UseFrameHooks(NoFrameHooks); }

    Engine::Handle<Creator> Editor;
    Engine::Handle<Engine::Text> VerdictText;
    Engine::Handle<Engine::Text> HintText;
    glm::vec4 HintColor{1.0f, 0.86f, 0.45f, 1.0f};

    // The verdict line of an analysis.
    static std::string VerdictLine(const Gameplay::LevelAnalysis& analysis);
    const std::string& Line() const { return m_Line; }
    void Refresh();
    void ShowHint();

    void Start() override;

private:
    void ClearHint();

    std::string m_Line;
    Engine::Handle<Slot> m_HintSlot;
};

} // namespace Ostrin::Glidepot::Creator
