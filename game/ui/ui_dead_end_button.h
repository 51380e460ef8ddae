// Offers a restart on the board when the level can no longer be won: after each slide the board's
// position is looked up in the level's dead ends, and when it is one, the button shows Delay seconds after
// the slide ended. A slide or the win hides it again. Without an analyser it never shows; the restart in
// the settings panel is always there.
//
// The dead ends of a shipped level come from the pack's table (the analyser's KnownDeadEnds, through the
// board's mirror), so a swipe never searches. A level the table does not know (the editor's Play, a level
// from a link, a changed file) is analysed once, from its first still position, by a LevelAnalysisTask
// that never holds a frame; until its table is there no dead end is shown. Offer shows the button at
// once, without the delay, for a dead end found otherwise (the hint's answer).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/gameplay/i_level_analyzer.h"
#include "game/gameplay/level_analysis_task.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Ostrin::Glidepot::UI
{

class UIDeadEndButton final : public Engine::Component
{
public:
    float Delay = 1.2f;
    // The button, a child that this component shows and hides.
    Engine::Handle<Engine::GameObject> Button;

    bool IsDeadEnd() const { return m_DeadEnd; }
    // The one analysis' answer about the board it was made from, while the board has not changed since
    // (the count is the controller's BoardChanges): a shortest win, no win, or too big to search, as a
    // search from that board with the same limit would answer; null otherwise (a level with a table, an
    // analysis under way, a board changed since).
    const Gameplay::LevelSolution* AnswerFor(std::uint64_t boardChanges) const
    {
        return m_Answer && m_AnalysedAt == boardChanges ? &*m_Answer : nullptr;
    }
    bool IsShown() const;
    // The board as it stands is a dead end: the button shows now, until the next slide.
    void Offer();

    void Start() override;
    void Update() override;

private:
    void Show(bool value);
    // The dead ends of the board's level once known: from the table, or from the one analysis.
    const Gameplay::IDeadEndTable* Table();

    std::shared_ptr<const Gameplay::IDeadEndTable> m_Table;
    // The level m_Table and m_Analysis are for (its name, text hash and mirror), once asked.
    std::optional<Gameplay::PlayedLevel> m_For;
    Gameplay::LevelAnalysisTask m_Analysis;
    // m_Table comes from the match's analysis of the level's start (PlayerController::StartAnalysis).
    bool m_FromStart = false;
    std::optional<Gameplay::LevelSolution> m_Answer;
    std::uint64_t m_AnalysedAt = 0;
    bool m_Checked = false;
    bool m_Still = false;
    bool m_DeadEnd = false;
    bool m_Offered = false;
    std::uint64_t m_SeenChanges = 0;
    double m_StillSince = 0.0;
};

} // namespace Ostrin::Glidepot::UI
