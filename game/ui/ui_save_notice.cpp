/*
 * Polls the store for a failed save, shows the label when there is one, and hides it again after
 * ShowSeconds of unscaled time.
 */
#include "game/ui/ui_save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "engine/storage/key_value_store.h"

namespace Ostrin::Glidepot::UI
{

void UISaveNotice::Update()
{
    Engine::Text* label = m_Label.Get();
    if (!label)
        return;
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    const double now = runtime.GetTime().UnscaledTime;
    // m_HideAt is also the state: negative means not shown yet. It is never set back, so a second
    // notice cannot follow.
    if (m_HideAt < 0.0 && runtime.Prefs().TakeSaveFailureNotice())
    {
        label->Content = Message;
        label->Object().SetActive(true);
        m_HideAt = now + ShowSeconds;
        Engine::Trace::Emit("notice", {{"text", Message}});
    }
    else if (m_HideAt >= 0.0 && now >= m_HideAt && label->Object().ActiveSelf())
        label->Object().SetActive(false);
}

} // namespace Ostrin::Glidepot::UI
