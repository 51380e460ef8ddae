/*
 * Start decides whether the hint is needed, and Update then watches the controller's current
 * player until it differs from the first one seen or the game ends. Both outcomes go through
 * Finish, which clears m_Showing; from then on Update returns at its first test.
 */
#include "game/ui/ui_select_hint.h"

#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UISelectHint::Start()
{
    Engine::Runtime& rt = Object().GetScene().GetRuntime();
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    m_Showing = controller && controller->Players.size() >= 2 && rt.Prefs().GetInt(ShownKey, 0) != 1;
    if (Engine::Text* label = Label.Get())
        label->Object().SetActive(m_Showing);
    if (m_Showing)
        m_FirstSelected = controller->CurrentPlayer();
}

void UISelectHint::Update()
{
    if (!m_Showing)
        return;
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    // The first ball is selected on the controller's first frame, which may come after this one's.
    if (!m_FirstSelected)
        m_FirstSelected = controller->CurrentPlayer();
    else if (controller->CurrentPlayer() && controller->CurrentPlayer() != m_FirstSelected)
        Finish(true);
    if (m_Showing && controller->IsGameEnded)
        Finish(false);
    Engine::Text* label = Label.Get();
    // Read after both Finish calls, so a hint that ended in this frame gives false here and its
    // label is not switched on again.
    const bool shown = m_Showing && !(DeadEnd && DeadEnd->IsShown());
    if (label && label->Object().ActiveSelf() != shown)
        label->Object().SetActive(shown);
}

void UISelectHint::Finish(bool learned)
{
    m_Showing = false;
    if (Engine::Text* label = Label.Get())
        label->Object().SetActive(false);
    // A game that ends without a change of ball leaves ShownKey unwritten, so the hint can come
    // back at a later Start.
    if (learned)
    {
        Engine::KeyValueStore& prefs = Object().GetScene().GetRuntime().Prefs();
        prefs.SetInt(ShownKey, 1);
        prefs.Save();
    }
}

} // namespace Ostrin::Glidepot::UI
