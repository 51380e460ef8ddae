#include "game/ui/ui_dead_end_button.h"

#include "engine/core/runtime.h"
#include "game/gameplay/board_position.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UIDeadEndButton::Start()
{
    Show(false);
}

void UIDeadEndButton::Show(bool value)
{
    // Update calls this every frame; SetActive runs only when the state differs.
    if (Engine::GameObject* button = Button.Get(); button && button->ActiveSelf() != value)
        button->SetActive(value);
}

bool UIDeadEndButton::IsShown() const
{
    const Engine::GameObject* button = Button.Get();
    return button && button->ActiveSelf();
}

void UIDeadEndButton::Offer()
{
    m_Checked = true;
    m_DeadEnd = true;
    m_Offered = true;
    Show(true);
}

const Gameplay::IDeadEndTable* UIDeadEndButton::Table()
{
    Gameplay::ILevelAnalyzer* analyzer = Gameplay::LevelAnalysisService::Current();
    if (!analyzer)
        return nullptr;
    static const Gameplay::PlayedLevel NoLevel;
    const Gameplay::PlayedLevel* played = Gameplay::MapController::GetPlayedLevel();
    const Gameplay::PlayedLevel& level = played ? *played : NoLevel;
    if (!m_For || m_For->Name != level.Name || m_For->ContentHash != level.ContentHash ||
        !(m_For->Mirror == level.Mirror))
    {
        // A board of a level not asked about yet: its table, else one analysis from where it stands.
        m_For = Gameplay::PlayedLevel{level.Name, level.ContentHash, {}, level.Mirror};
        m_Analysis.Cancel();
        m_Answer.reset();
        m_Table = played ? analyzer->KnownDeadEnds(*played) : nullptr;
        m_FromStart = false;
        if (!m_Table)
        {
            const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
            m_AnalysedAt = controller ? controller->BoardChanges() : 0;
            // The match analyses the board the level started with: while it still stands, that is the one.
            m_FromStart = controller && m_AnalysedAt == 0 &&
                          (controller->AnalysingStart() || controller->StartAnalysis());
            if (!m_FromStart)
                m_Analysis.Start(Gameplay::CurrentBoardPosition(), Gameplay::AnalysisQuestion::DeadEnds);
        }
    }
    if (!m_Table && !m_Answer)
    {
        const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
        const Gameplay::LevelAnalysis* result = nullptr;
        if (m_FromStart)
            result = controller ? controller->StartAnalysis() : nullptr;
        else if (m_Analysis.Poll())
            result = m_Analysis.Result();
        if (result)
        {
            m_Table = result->DeadEndTable; // null when the level was too big to analyse
            // The whole-graph search meets the positions in the order a search for the first win does, so
            // up to that win (or to the limit, with none) it answers that search's question too.
            m_Answer = static_cast<const Gameplay::LevelSolution&>(*result);
            m_Analysis.Cancel();
        }
    }
    return m_Table.get();
}

void UIDeadEndButton::Update()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    const std::uint64_t changes = controller ? controller->BoardChanges() : 0;
    if (!controller || controller->IsGameEnded || controller->IsPlayerMoving || changes != m_SeenChanges)
    {
        // A slide or an undo changes the position: it is asked about again once the board is still.
        m_Still = false;
        m_Checked = false;
        m_DeadEnd = false;
        m_Offered = false;
        m_SeenChanges = changes;
        Show(false);
        return;
    }
    const double now = Object().GetScene().GetRuntime().GetTime().GameTime;
    if (!m_Still)
    {
        m_Still = true;
        m_StillSince = now;
    }
    const Gameplay::IDeadEndTable* table = Table();
    if (!m_Checked && table)
    {
        m_Checked = true;
        m_DeadEnd =
            table->CanReachWin(Gameplay::CurrentBoardPosition()) == Gameplay::LevelVerdict::Unsolvable;
    }
    Show(m_DeadEnd && (m_Offered || now - m_StillSince >= Delay));
}

} // namespace Ostrin::Glidepot::UI
