/*
 * Asks the analyser once per resting position and keeps the answer in m_DeadEnd, so the frames
 * that follow only compare times. A slide or the end of the game clears the answer, and the next
 * rest asks again.
 */
#include "game/ui/ui_dead_end_button.h"

#include "engine/core/runtime.h"
#include "game/gameplay/board_position.h"
#include "game/gameplay/level_analysis_service.h"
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

void UIDeadEndButton::Update()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller || controller->IsGameEnded || controller->IsPlayerMoving)
    {
        // A slide changes the position: it is asked about again once the slide is over.
        m_Checked = false;
        m_DeadEnd = false;
        Show(false);
        return;
    }
    const double now = Object().GetScene().GetRuntime().GetTime().GameTime;
    if (!m_Checked)
    {
        m_Checked = true;
        m_CheckedAt = now;
        Gameplay::ILevelAnalyzer* analyzer = Gameplay::LevelAnalysisService::Current();
        // Only a definite Unsolvable counts; another verdict leaves the button hidden.
        m_DeadEnd = analyzer && analyzer->CanReachWin(Gameplay::CurrentBoardPosition()) ==
                                    Gameplay::LevelVerdict::Unsolvable;
    }
    // Checked at 10.0 with a Delay of 1.2, the button shows from 11.2.
    Show(m_DeadEnd && now - m_CheckedAt >= Delay);
}

} // namespace Ostrin::Glidepot::UI
