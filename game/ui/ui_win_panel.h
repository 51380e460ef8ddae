// The end-of-level panel. On its first frame it listens to PlayerController::GameEnded and hides its
// object. The first announcement that asks for the interface shows the panel when its outcome matches
// (a win panel for a win) and hides it otherwise; a restart's announcement leaves it as it is. Either
// way the panel then stops listening: it reacts to one announcement only.
//
// The subscription goes with the panel: destroying the panel removes it, so a panel that is gone is
// never reached by a later announcement. The panel's object must be active when its scene starts, or
// its first frame (and with it the subscription) never comes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

#include <optional>

namespace Ostrin::Glidepot::UI
{

class UIWinPanel final : public Engine::Component
{
public:
    // Scene wiring: the outcome this panel is for (true for a win panel, false for a loss panel).
    void SetTargetWinStatus(bool isWin) { m_TargetWinStatus = isWin; }
    bool TargetWinStatus() const { return m_TargetWinStatus; }
    // Whether the panel still waits for its announcement.
    bool IsSubscribed() const { return m_Subscription.has_value(); }

    void OnGameEnded(bool isWin, bool showUI);

    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    bool m_TargetWinStatus = false;
    std::optional<Engine::ListenerId> m_Subscription;
};

} // namespace Ostrin::Glidepot::UI
