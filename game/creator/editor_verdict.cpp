/*
 * Keeps two independent analysis tasks, one for the verdict line and one for the hint, and turns
 * their results into text, trace entries and a tinted slot. A grid change clears the hint and
 * restarts the check through Refresh. StartTask hands the present grid to a task, and Update polls
 * both and shows what has finished. In the Inline run mode StartTask calls Update itself, so an
 * answer can be on screen before StartTask returns, and callers must set their waiting text first.
 */
#include "game/creator/editor_verdict.h"

#include "engine/core/transform.h"
#include "engine/log/trace.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/json.h"
#include "engine/ui/text.h"
#include "game/common/e_direction.h"
#include "game/gameplay/level_analysis_service.h"

namespace Ostrin::Glidepot::Creator
{

namespace
{
// Screen words: the editor looks straight down with Forward up the screen.
const char* ScreenWord(EDirection d)
{
    switch (d)
    {
    case EDirection::Forward:
        return "up";
    case EDirection::Right:
        return "right";
    case EDirection::Back:
        return "down";
    case EDirection::Left:
        return "left";
    case EDirection::None:
        break;
    }
    return "nowhere";
}

std::string Count(std::int64_t n, const std::string& word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}
} // namespace

std::string EditorVerdict::VerdictLine(const Gameplay::LevelAnalysis& analysis)
{
    switch (analysis.Verdict)
    {
    case Gameplay::LevelVerdict::Solvable:
    {
        std::string line = "Solvable in " + Count(analysis.Moves, "move");
        // Dead ends are given only for a complete analysis. With Moves 1 and DeadEnds 0 the line
        // reads "Solvable in 1 move", then "0 dead-end states", since Count drops the plural only
        // for exactly 1.
        if (analysis.Complete)
            line += " \u00b7 " + Count(analysis.DeadEnds, "dead-end state");
        return line;
    }
    case Gameplay::LevelVerdict::Unsolvable:
        return "Not solvable";
    case Gameplay::LevelVerdict::Unknown:
        break;
    }
    return "Too large to decide";
}

void EditorVerdict::Start()
{
    if (Creator* editor = Editor.Get())
        editor->GridChanged.Add(
            [self = Engine::Handle<EditorVerdict>(this)]
            {
                // The event belongs to the editor and may outlive this component, so the callback
                // holds a handle and does nothing once it is empty.
                if (!self)
                    return;
                self->ClearHint();
                if (self->m_Hint.Running())
                {
                    // The hint was for the grid before the edit.
                    self->m_Hint.Cancel();
                    if (Engine::Text* text = self->HintText.Get())
                        text->Content.clear();
                }
                self->Refresh();
            });
    Refresh();
}

void EditorVerdict::Update()
{
    if (m_Check.Running() && m_Check.Poll())
    {
        // The result is read before Cancel, which releases what the task holds.
        ShowVerdict(*m_Check.Result());
        m_Check.Cancel(); // frees the job's positions
    }
    if (m_Hint.Running() && m_Hint.Poll())
    {
        ShowHintOf(*m_Hint.Result());
        m_Hint.Cancel();
    }
}

bool EditorVerdict::StartTask(Gameplay::LevelAnalysisTask& task, Gameplay::AnalysisQuestion question)
{
    const Creator* editor = Editor.Get();
    // False means no question is under way, so the caller has to show something other than a
    // waiting text.
    if (!editor || !task.Start(editor->Level(), question))
        return false;
    if (Gameplay::LevelAnalysisService::Of(Object().GetScene().GetRuntime()).RunMode() ==
        Gameplay::AnalysisRunMode::Inline)
        Update();
    return true;
}

void EditorVerdict::SetLine(const std::string& line)
{
    m_Line = line;
    if (Engine::Text* text = VerdictText.Get())
        text->Content = m_Line;
}

void EditorVerdict::ShowVerdict(const Gameplay::LevelAnalysis& analysis)
{
    SetLine(VerdictLine(analysis));
    Engine::Trace::Emit("verdict", {{"line", m_Line}});
}

void EditorVerdict::Refresh()
{
    const Creator* editor = Editor.Get();
    if (!editor)
        return;
    // Dropped before anything else, even when the new grid needs no analysis; an answer for the
    // old grid would otherwise overwrite the new line later.
    m_Check.Cancel();
    const Data::LevelData position = editor->Level();
    std::string line;
    if (position.PlayerTargets.empty() || position.Players.empty())
        line = "Place balls and their targets";
    else if (!Gameplay::LevelAnalysisService::Current())
        line = "No level analyser in this build";
    else
    {
        // Written before the task starts: an Inline run shows its verdict inside StartTask, and
        // writing this afterwards would cover it.
        SetLine(CheckingLine);
        if (!StartTask(m_Check, Gameplay::AnalysisQuestion::Analyze))
            line = "No level analyser in this build";
        else
            return; // answered already, or Update shows the answer
    }
    SetLine(line);
    // Reached only by the lines set without an analysis; ShowVerdict traces the others, so
    // "Checking..." never goes into the trace.
    Engine::Trace::Emit("verdict", {{"line", m_Line}});
}

void EditorVerdict::ShowHint()
{
    if (!Editor.Get() || !Gameplay::LevelAnalysisService::Current())
        return;
    // Takes the tint off the slot of an earlier hint, since m_HintSlot remembers only one.
    ClearHint();
    if (Engine::Text* text = HintText.Get())
        text->Content = "Looking for a hint...";
    StartTask(m_Hint, Gameplay::AnalysisQuestion::Solve);
}

void EditorVerdict::ShowHintOf(const Gameplay::LevelAnalysis& solution)
{
    Creator* editor = Editor.Get();
    if (!editor)
        return;
    std::string message;
    // A solvable grid can still have no first slide to show: with an empty solution and Moves 0
    // the text is "No hint: Solvable in 0 moves".
    if (solution.Verdict != Gameplay::LevelVerdict::Solvable || solution.Solution.empty())
        message = "No hint: " + VerdictLine(solution);
    else
    {
        const Gameplay::AnalyzedMove& first = solution.Solution.front();
        message = "Hint: slide the ball at " + std::to_string(first.From.X) + ", " +
                  std::to_string(first.From.Y) + " " + ScreenWord(first.Direction);
        // Without a slot for that cell only the tint is left out; the message and the trace entry
        // still give the move.
        if (Slot* slot = editor->GetSlot(first.From))
        {
            m_HintSlot = slot;
            if (auto* tile = slot->Object().GetComponent<Engine::MeshRenderer>())
                tile->GetMaterial()->Color = HintColor;
        }
        Engine::Trace::Emit(
            "hint", {{"x", first.From.X}, {"y", first.From.Y}, {"dir", DirectionName(first.Direction)}});
    }
    if (Engine::Text* text = HintText.Get())
        text->Content = message;
}

void EditorVerdict::ClearHint()
{
    // Hands the slot the FieldExist it already has, so the floor stays as it is; the call is there
    // for the tile's colour, which ShowHintOf changed.
    if (Slot* slot = m_HintSlot.Get())
        slot->SetField(slot->FieldExist);
    m_HintSlot = nullptr;
}

} // namespace Ostrin::Glidepot::Creator
