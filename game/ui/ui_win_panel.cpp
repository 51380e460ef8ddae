/*
 * Holds one listener id and forwards the game-ended event through a handle, so an event that finds
 * no panel behind the handle does nothing.
 */
#include "game/ui/ui_win_panel.h"

#include "engine/core/handle.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

using Gameplay::PlayerController;

void UIWinPanel::Start()
{
    // Dropping an earlier id first keeps a repeated start from leaving a second listener that
    // nothing could remove.
    Unsubscribe();
    Engine::Handle<UIWinPanel> self(this);
    m_Subscription = PlayerController::GameEnded.Add(
        [self](bool isWin, bool showUI)
        {
            if (UIWinPanel* panel = self.Get())
                panel->OnGameEnded(isWin, showUI);
        });
    Object().SetActive(false);
}

void UIWinPanel::OnGameEnded(bool isWin, bool showUI)
{
    if (!IsAlive())
        return;
    if (showUI)
        Object().SetActive(isWin == m_TargetWinStatus);
    Unsubscribe();
}

void UIWinPanel::OnDestroy()
{
    Unsubscribe();
}

void UIWinPanel::Unsubscribe()
{
    if (m_Subscription)
        PlayerController::GameEnded.Remove(*m_Subscription);
    m_Subscription.reset();
}

} // namespace Ostrin::Glidepot::UI
