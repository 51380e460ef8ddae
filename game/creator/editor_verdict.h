// The editor's verdict line and hint, from the runtime's level analyser: after every change of the grid
// the line reads "Solvable in 9 moves · 2 dead-end states", "Not solvable" or "Too large to decide";
// ShowHint writes the first slide of a shortest solution and marks the ball's slot until the next edit.
// Without an analyser (a runtime that registered none) the line says so and the hint does nothing.
//
// Both questions run as LevelAnalysisTasks, polled once a frame, so a large grid never holds up the
// window: the line reads "Checking..." until the answer is there, and an edit drops the check and the
// hint under way for the new grid's. Headless runs answer in the same frame (the Inline run mode).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/creator/creator.h"
#include "game/gameplay/i_level_analyzer.h"
#include "game/gameplay/level_analysis_task.h"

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
    EditorVerdict() { UseFrameHooks(UpdateHook); }

    static constexpr const char* CheckingLine = "Checking...";

    Engine::Handle<Creator> Editor;
    Engine::Handle<Engine::Text> VerdictText;
    Engine::Handle<Engine::Text> HintText;
    glm::vec4 HintColor{1.0f, 0.86f, 0.45f, 1.0f};

    // The verdict line of an analysis.
    static std::string VerdictLine(const Gameplay::LevelAnalysis& analysis);
    const std::string& Line() const { return m_Line; }
    void Refresh();
    void ShowHint();
    // A check or a hint is under way.
    bool Busy() const { return m_Check.Running() || m_Hint.Running(); }

    void Start() override;
    void Update() override;

private:
    void ClearHint();
    void SetLine(const std::string& line);
    // Starts a question; headless (Inline) it is answered here, else Update polls it once a frame.
    bool StartTask(Gameplay::LevelAnalysisTask& task, Gameplay::AnalysisQuestion question);
    void ShowVerdict(const Gameplay::LevelAnalysis& analysis);
    void ShowHintOf(const Gameplay::LevelAnalysis& solution);

    std::string m_Line;
    Engine::Handle<Slot> m_HintSlot;
    Gameplay::LevelAnalysisTask m_Check;
    Gameplay::LevelAnalysisTask m_Hint;
};

} // namespace Ostrin::Glidepot::Creator
