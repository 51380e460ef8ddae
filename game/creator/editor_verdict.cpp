/*
 * Turns the analyser's findings about the grid being edited into the verdict line and the hint.
 * Start hooks Refresh to the editor's GridChanged, so the line follows each announced change,
 * while ShowHint solves the grid when called. Both take a fresh level from the editor and ask for
 * the current analyser each time. They share m_Line, which a refused hint quotes, and m_HintSlot,
 * which remembers the slot to restore.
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
        // DeadEnds is told just when Complete is set: 1 move and 0 dead ends give "Solvable in 1
        // move · 0 dead-end states", and without Complete the line stops after the moves.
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
    // The listener holds a handle instead of this, since nothing here removes it from GridChanged
    // and it may be called after this component is gone.
    if (Creator* editor = Editor.Get())
        editor->GridChanged.Add(
            [self = Engine::Handle<EditorVerdict>(this)]
            {
                if (!self)
                    return;
                self->ClearHint();
                self->Refresh();
            });
    Refresh();
}

void EditorVerdict::Refresh()
{
    const Creator* editor = Editor.Get();
    Gameplay::ILevelAnalyzer* analyzer = Gameplay::LevelAnalysisService::Current();
    if (!editor)
        return;
    const Data::LevelData position = editor->Level();
    // Tested before the analyser, so a grid lacking balls or targets gets this line even where no
    // analyser is registered.
    if (position.PlayerTargets.empty() || position.Players.empty())
        m_Line = "Place balls and their targets";
    else if (!analyzer)
        m_Line = "No level analyser in this build";
    else
        m_Line = VerdictLine(analyzer->Analyze(position));
    if (Engine::Text* text = VerdictText.Get())
        text->Content = m_Line;
    Engine::Trace::Emit("verdict", {{"line", m_Line}});
}

void EditorVerdict::ShowHint()
{
    Creator* editor = Editor.Get();
    Gameplay::ILevelAnalyzer* analyzer = Gameplay::LevelAnalysisService::Current();
    if (!editor || !analyzer)
        return;
    ClearHint();
    const Gameplay::LevelSolution solution = analyzer->Solve(editor->Level());
    std::string message;
    // A solvable level with an empty solution has no first slide to show, so it is turned down as
    // well.
    if (solution.Verdict != Gameplay::LevelVerdict::Solvable || solution.Solution.empty())
        message = "No hint: " + m_Line;
    else
    {
        const Gameplay::AnalyzedMove& first = solution.Solution.front();
        message = "Hint: slide the ball at " + std::to_string(first.From.X) + ", " +
                  std::to_string(first.From.Y) + " " + ScreenWord(first.Direction);
        // Without a slot at that cell the message is still written and just the marking is
        // skipped.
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
    // The field value goes back unchanged; the call is made for the tile's look, which ShowHint
    // overwrote with HintColor.
    if (Slot* slot = m_HintSlot.Get())
        slot->SetField(slot->FieldExist);
    m_HintSlot = nullptr;
}

} // namespace Ostrin::Glidepot::Creator
